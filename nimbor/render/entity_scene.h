// The entities of a DXF document drawn into a scene as CAD programs draw them: in their colour
// and linetype, blocks with every entity they insert (scaled, turned, nested, with their
// attributes), dimensions through their rendered blocks, hatches filled or patterned, texts
// with their alignment and MTEXT formatting.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "nimbor/dxf/dxf_document.h"
#include "nimbor/model/dxf_binding_dimstyle.h"
#include "nimbor/render/affine.h"
#include "nimbor/render/dimension_look.h"
#include "nimbor/render/line_styles.h"
#include "nimbor/render/record_reader.h"
#include "nimbor/render/scene.h"

namespace nimbor::render {

// Where a list of entities is drawn: into the world through `toWorld`, taking what BYBLOCK
// and layer 0 stand for from `inherited`; `depth` counts the blocks around it.
struct Placement {
    Affine toWorld;
    Inherited inherited;
    int depth = 0;
};

class EntityScene {
public:
    explicit EntityScene(const dxf::Document& document);

    // Draws entity `index` of `list` (the ENTITIES section or a block's entities; the VERTEX,
    // ATTRIB and SEQEND records after it are read with it) into `out`.
    void Draw(const std::vector<dxf::RecordId>& list, size_t index, const Placement& at,
              SceneWriter& out) const;

    // True when the DIMENSION has a block that draws something.
    bool HasDimensionBlock(dxf::RecordId dimension) const;

    EntityLook LookOf(dxf::RecordId entity, const Inherited& from = {}) const;
    DimensionLook DimensionLookOf(dxf::RecordId dimension) const;

    const dxf::Document& Document() const { return document_; }

private:
    struct Pen;  // an entity's look and placement while it is drawn
    void Lines(const Pen& pen, std::vector<Point> points, bool closed, SceneWriter& out) const;
    void Area(const Pen& pen, std::vector<std::vector<Point>> rings, SceneWriter& out) const;
    void TextLine(const Pen& pen, Point at, double height, double angleDeg, TextAlign align,
                  const std::string& text, SceneWriter& out) const;

    void DrawLwPolyline(const Pen& pen, const RecordReader& r, SceneWriter& out) const;
    void DrawPolyline(const Pen& pen, const std::vector<dxf::RecordId>& list, size_t index,
                      SceneWriter& out) const;
    void DrawPolyface(const Pen& pen, const std::vector<dxf::RecordId>& list, size_t index,
                      SceneWriter& out) const;
    void DrawMesh(const Pen& pen, const RecordReader& r, SceneWriter& out) const;
    void DrawText(const Pen& pen, const RecordReader& r, SceneWriter& out) const;
    void DrawMText(const Pen& pen, const RecordReader& r, SceneWriter& out) const;
    void DrawInsert(const Pen& pen, const std::vector<dxf::RecordId>& list, size_t index,
                    SceneWriter& out) const;
    void DrawBlock(const std::string& name, const Affine& toWorld, const Pen& pen, bool useBase,
                   SceneWriter& out) const;
    void DrawDimension(const Pen& pen, const RecordReader& r, SceneWriter& out) const;
    void DrawLeader(const Pen& pen, const RecordReader& r, SceneWriter& out) const;
    void DrawMultiLeader(const Pen& pen, const RecordReader& r, SceneWriter& out) const;
    void Arrow(const Pen& pen, Point tip, Point toward, double size, SceneWriter& out) const;
    void DrawHatch(const Pen& pen, const RecordReader& r, SceneWriter& out) const;
    void DrawSpline(const Pen& pen, const RecordReader& r, SceneWriter& out) const;
    void DrawTolerance(const Pen& pen, const RecordReader& r, SceneWriter& out) const;

    const dxf::Document& document_;
    StyleTables styles_;
    model::DimStyleResolver dimStyles_;
};

}  // namespace nimbor::render
