// The objects of a drawing: their geometry by kind, their display state and their binding key.
#pragma once

#include <cstdint>
#include <memory>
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

// Geometry kept out of line: a linear dimension is the largest kind by far and a text the next,
// and held in place they would make every object of a drawing as large as a dimension (a drawing
// of a million entities then spends most of its model on room that lines never use). A box
// copies as a value. Reach what it holds through DimensionIf/DimensionOf and TextIf/TextOf.
template <class Held>
class GeometryBox {
public:
    GeometryBox(Held held)  // NOLINT: converts, as the kinds held in place do
        : held_(std::make_unique<Held>(std::move(held))) {}
    GeometryBox(const GeometryBox& other) : held_(std::make_unique<Held>(*other.held_)) {}
    GeometryBox(GeometryBox&&) noexcept = default;
    GeometryBox& operator=(const GeometryBox& other) {
        held_ = std::make_unique<Held>(*other.held_);
        return *this;
    }
    GeometryBox& operator=(GeometryBox&&) noexcept = default;

    Held& operator*() { return *held_; }
    const Held& operator*() const { return *held_; }

private:
    std::unique_ptr<Held> held_;
};

using DimensionBox = GeometryBox<LinearDimensionGeometry>;
using TextBox = GeometryBox<TextGeometry>;

using Geometry = std::variant<SegmentGeometry, CircleGeometry, ArcGeometry, PointGeometry,
                              PolylineGeometry, TextBox, DimensionBox, OtherGeometry>;

// What the geometry holds in a box, null when it holds another kind.
template <class Held>
const Held* BoxedIf(const Geometry& geometry) {
    const auto* box = std::get_if<GeometryBox<Held>>(&geometry);
    return box ? &**box : nullptr;
}
template <class Held>
Held* BoxedIf(Geometry& geometry) {
    auto* box = std::get_if<GeometryBox<Held>>(&geometry);
    return box ? &**box : nullptr;
}

// The linear dimension the geometry holds, null for any other kind.
inline const LinearDimensionGeometry* DimensionIf(const Geometry& geometry) {
    return BoxedIf<LinearDimensionGeometry>(geometry);
}
inline LinearDimensionGeometry* DimensionIf(Geometry& geometry) {
    return BoxedIf<LinearDimensionGeometry>(geometry);
}
// The linear dimension the geometry holds; throws std::bad_variant_access for any other kind.
inline const LinearDimensionGeometry& DimensionOf(const Geometry& geometry) {
    return *std::get<DimensionBox>(geometry);
}
inline LinearDimensionGeometry& DimensionOf(Geometry& geometry) {
    return *std::get<DimensionBox>(geometry);
}

// The text (TEXT or MTEXT) the geometry holds, null for any other kind.
inline const TextGeometry* TextIf(const Geometry& geometry) {
    return BoxedIf<TextGeometry>(geometry);
}
inline TextGeometry* TextIf(Geometry& geometry) {
    return BoxedIf<TextGeometry>(geometry);
}
// The text the geometry holds; throws std::bad_variant_access for any other kind.
inline const TextGeometry& TextOf(const Geometry& geometry) {
    return *std::get<TextBox>(geometry);
}

// Whatever the storage layer uses to find an object or attribute again in its file (a DXF
// record index), none for one that did not come from a file; the model never interprets it. A
// number of four bytes rather than a text: a million objects' keys then take 4 MB instead of 32.
class SourceKey {
public:
    SourceKey() = default;
    SourceKey(std::uint32_t value) : value_(value) {}  // NOLINT: a number is a key

    bool HasValue() const { return value_ != kNone; }
    // The key's number; only for a key that has one.
    std::uint32_t Value() const { return value_; }
    bool operator==(const SourceKey& other) const { return value_ == other.value_; }
    bool operator!=(const SourceKey& other) const { return value_ != other.value_; }

private:
    // No file holds as many records: four bytes of pairs each would take 24 GB.
    static constexpr std::uint32_t kNone = UINT32_MAX;
    std::uint32_t value_ = kNone;
};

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
