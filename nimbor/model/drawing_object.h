// The objects of a drawing: their geometry by kind, their display state and their binding key.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "nimbor/model/dim_text_lines.h"
#include "nimbor/model/geometry.h"
#include "nimbor/model/object_kind.h"

namespace nimbor::model {

// Text heights when a file gives none: the usual metric text height.
constexpr double kDefaultTextHeight = 2.5;

struct SegmentGeometry {
    Point start;
    Point end;
};

struct CircleGeometry {
    Point center;
    double radius = 0.0;
};

struct ArcGeometry {
    Point center;
    double radius = 0.0;
    double startDeg = 0.0;  // counter-clockwise from start to end
    double endDeg = 0.0;
};

struct PointGeometry {
    Point at;
};

// Straight pieces only: bulges are drawn and picked as chords.
struct PolylineGeometry {
    std::vector<Point> vertices;
    bool closed = false;
};

struct TextGeometry {
    Point insert;  // TEXT: the baseline start; MTEXT: the top left corner
    double height = kDefaultTextHeight;
    double rotationDeg = 0.0;
    std::string text;
};

struct LinearDimensionGeometry {
    Point extensionOrigin1;    // DXF 13/23
    Point extensionOrigin2;    // DXF 14/24
    Point dimensionLinePoint;  // DXF 10/20, on the dimension line
    Point textPoint;           // DXF 11/21, the middle of the text
    double rotationDeg = 0.0;  // DXF 50; unused when aligned
    bool aligned = false;      // the dimension line runs parallel to the two origins
    double measurement = 0.0;  // DXF 42
    double textHeight = kDefaultTextHeight;
    DimTextLines text;
};

// Any other entity: the points that define it, which is what picking and listings use.
struct OtherGeometry {
    std::vector<Point> points;
};

// A linear dimension's geometry, kept out of line: it is the largest kind by far, and held in
// place it would make every object of a drawing as large as a dimension (a drawing of a million
// entities then spends most of its model on room that lines and texts never use). It copies as a
// value. Reach it through DimensionIf and DimensionOf.
class DimensionBox {
public:
    DimensionBox(LinearDimensionGeometry dim)  // NOLINT: converts, as the other kinds do
        : dim_(std::make_unique<LinearDimensionGeometry>(std::move(dim))) {}
    DimensionBox(const DimensionBox& other)
        : dim_(std::make_unique<LinearDimensionGeometry>(*other.dim_)) {}
    DimensionBox(DimensionBox&&) noexcept = default;
    DimensionBox& operator=(const DimensionBox& other) {
        dim_ = std::make_unique<LinearDimensionGeometry>(*other.dim_);
        return *this;
    }
    DimensionBox& operator=(DimensionBox&&) noexcept = default;

    LinearDimensionGeometry& operator*() { return *dim_; }
    const LinearDimensionGeometry& operator*() const { return *dim_; }
    LinearDimensionGeometry* operator->() { return dim_.get(); }
    const LinearDimensionGeometry* operator->() const { return dim_.get(); }

private:
    std::unique_ptr<LinearDimensionGeometry> dim_;
};

using Geometry = std::variant<SegmentGeometry, CircleGeometry, ArcGeometry, PointGeometry,
                              PolylineGeometry, TextGeometry, DimensionBox, OtherGeometry>;

// The linear dimension the geometry holds, null for any other kind.
inline const LinearDimensionGeometry* DimensionIf(const Geometry& geometry) {
    const auto* box = std::get_if<DimensionBox>(&geometry);
    return box ? &**box : nullptr;
}
inline LinearDimensionGeometry* DimensionIf(Geometry& geometry) {
    auto* box = std::get_if<DimensionBox>(&geometry);
    return box ? &**box : nullptr;
}
// The linear dimension the geometry holds; throws std::bad_variant_access for any other kind.
inline const LinearDimensionGeometry& DimensionOf(const Geometry& geometry) {
    return *std::get<DimensionBox>(geometry);
}
inline LinearDimensionGeometry& DimensionOf(Geometry& geometry) {
    return *std::get<DimensionBox>(geometry);
}

// Whatever the storage layer uses to find an object or attribute again in its file (a DXF
// record index), none for one that did not come from a file; the model never interprets it. A
// number rather than a text: a million objects' keys then take 8 MB instead of 32.
using SourceKey = std::optional<std::uint32_t>;

struct DrawingObject {
    int ref = 0;
    ObjectKind kind = ObjectKind::kOtherEntity;
    Geometry geometry;
    SourceKey sourceKey;
    bool lit = false;       // highlighted
    bool selected = false;  // selected
    bool dirty = false;     // changed since the drawing was loaded or last saved
    // The drawing's author does not see it: its layer is frozen, switched off or one that CAD
    // programs never plot, or the entity itself is invisible. Set by the loader.
    bool onHiddenLayer = false;
};

// The dimension's orientation as the automation interface names it (0 horizontal, 1 vertical,
// 2 aligned): rotations of 0 and 180 degrees are horizontal, 90 and 270 vertical, every other
// angle and every aligned dimension is aligned.
int DimensionOrientation(const LinearDimensionGeometry& dim);

// Unit direction of the dimension line.
void DimensionDirection(const LinearDimensionGeometry& dim, double& dx, double& dy);

// The length the dimension measures, from its geometry (what DXF 42 holds when written).
double MeasuredLength(const LinearDimensionGeometry& dim);

// The two points the automation interface reports as a dimension's source. Horizontal,
// vertical and aligned dimensions report their extension-line origins. A dimension rotated to
// any other angle measures the projection of its origins on its rotation direction, while a
// library measures an aligned dimension as the distance between its points: such a dimension
// reports its first origin and the first origin moved along the rotation direction by the
// projection, so that the distance is what the dimension measures.
void ReportedSourcePoints(const LinearDimensionGeometry& dim, Point& first, Point& second);

}  // namespace nimbor::model
