// What each drawing object looks like, as plain geometry in drawing coordinates: the canvas
// draws these pieces and the view's bounds come from them.
//
// A linear dimension shows its two extension lines, the dimension line between their feet with
// an arrow at each end, and its text centred on the text point along the dimension line: the
// value (with leading text and a tolerance field such as H7), the deviations stacked after it in
// smaller type (upper above, lower below) and then the trailing text.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "nimbor/app/logic/view_transform.h"
#include "nimbor/model/drawing_object.h"
#include "nimbor/render/linear_dimension_shape.h"

namespace nimbor::app {

struct ShapeSegment {
    model::Point a;
    model::Point b;
};

struct ShapeArc {
    model::Point center;
    double radius = 0.0;
    double startDeg = 0.0;  // counter-clockwise to endDeg; a full circle is 0 to 360
    double endDeg = 360.0;
};

// One line of text: `anchor` is the left end of the line through the middle of its letters.
struct ShapeText {
    model::Point anchor;
    double height = 0.0;
    double angleDeg = 0.0;
    std::string text;
};

struct ObjectShape {
    std::vector<ShapeSegment> segments;
    std::vector<ShapeArc> arcs;
    std::vector<std::array<model::Point, 3>> arrows;  // filled triangles, the tip first
    std::vector<ShapeText> texts;
};

using render::DimensionTextParts;

// The texts of the dimension, with `measured` where it shows its measurement; a positive upper
// deviation carries its "+".
DimensionTextParts DimensionText(const model::LinearDimensionGeometry& dim,
                                 const std::string& measured);
// As above, with the measurement the model holds in its shortest form.
DimensionTextParts DimensionText(const model::LinearDimensionGeometry& dim);

ObjectShape ShapeOf(const model::DrawingObject& object);

// Everything the shape covers; texts count with their estimated box.
Bounds ShapeBounds(const ObjectShape& shape);

// A text as it is shown: %%c, %%d and %%p as their signs, formatting codes and groups of the
// dimension text dropped, a line break as a blank.
std::string ShownText(const std::string& text);

// The measured value as a dimension shows it when its text takes it from the drawing.
std::string FormatMeasured(double value);

}  // namespace nimbor::app
