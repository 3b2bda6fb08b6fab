// How a drawing's entities look: the colour and linetype they name or take from their layer
// or the block they are inserted with, and the dashes of a linetype.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "nimbor/dxf/dxf_document.h"
#include "nimbor/render/record_reader.h"
#include "nimbor/render/scene.h"

namespace nimbor::render {

// A linetype's elements in drawing units: a dash (> 0), a gap (< 0) or a dot (0). Empty for
// a continuous line.
struct LinePattern {
    std::vector<double> elements;
    double Length() const;
    bool Continuous() const { return elements.empty(); }
};

struct LayerLook {
    Rgb colour = kBlack;
    std::string linetype = "CONTINUOUS";  // upper case
    bool shown = true;                    // neither off nor frozen, and not Defpoints
    static constexpr Rgb kBlack{0, 0, 0};
};

// What an entity inside a block takes from the INSERT (or DIMENSION) that shows the block:
// its colour and linetype for BYBLOCK, its layer for entities on layer "0".
struct Inherited {
    Rgb colour{0, 0, 0};
    std::string linetype = "CONTINUOUS";
    std::string layer = "0";
};

struct EntityLook {
    Rgb colour;
    std::string linetype;  // upper case, resolved: never BYLAYER or BYBLOCK
    std::string layer;     // the layer it is drawn on, after layer 0 took the insert's
    double linetypeScale = 1.0;
    bool shown = true;
};

// The LAYER and LTYPE tables and $LTSCALE of one document, read once.
class StyleTables {
public:
    explicit StyleTables(const dxf::Document& document);

    EntityLook LookOf(dxf::RecordId entity, const Inherited& from) const;
    EntityLook LookOf(const RecordReader& entity, const Inherited& from) const;
    // Continuous for a name the table does not hold.
    const LinePattern& Pattern(const std::string& upperName) const;
    const LayerLook& Layer(const std::string& name) const;

private:
    const dxf::Document& document_;
    std::unordered_map<std::string, LayerLook> layers_;  // upper-case names
    std::unordered_map<std::string, LinePattern> patterns_;
    double globalScale_ = 1.0;
    // Entity after entity names the same layer: the last one looked up, as written.
    mutable std::string lastLayerName_;
    mutable const LayerLook* lastLayer_ = nullptr;
};

std::string UpperName(std::string_view name);

// Cuts a polyline into the dashes of `pattern` (already scaled), calling `dash` with each run
// of points; a dot is a run of one point. The pattern starts anew at the polyline's start, as
// CAD programs draw it. A continuous pattern, or one so fine that a line would need more than
// `maxDashes` pieces, gives the whole polyline.
void DashPolyline(const std::vector<Point>& points, bool closed, const LinePattern& pattern,
                  double scale, const std::function<void(std::vector<Point>&&)>& dash,
                  size_t maxDashes = 20000);

}  // namespace nimbor::render
