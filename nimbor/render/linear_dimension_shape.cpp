/*
 * Turns a linear dimension into the strokes, fills and texts of a scene. The two origins are
 * projected onto the dimension line, and the feet found that way fix the extension lines, the
 * dimension line and the arrows. The texts form one row, laid out from estimated widths and
 * centred on the text point, along the same direction turned to be readable.
 */
#include "nimbor/render/linear_dimension_shape.h"

#include <algorithm>
#include <cmath>

#include "nimbor/dxf/dxf_text.h"
#include "nimbor/model/geometry.h"

namespace nimbor::render {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A filled arrow is a third of its length wide.
constexpr double kArrowHalfWidth = 1.0 / 6.0;
// The middles of the stacked deviations lie this part of their height off the text's middle.
constexpr double kStackOffset = 0.6;

Point Along(Point p, double dx, double dy, double along, double across) {
    // (dx, dy) runs along; (-dy, dx) is the side to the left of it.
    return Point{p.x + dx * along - dy * across, p.y + dy * along + dx * across};
}

// The base lies `size` away from the tip and reaches a sixth of that to each side: a size of 3
// gives a base 1 wide.
void AddArrow(SceneWriter& out, Point tip, double dx, double dy, double size, Rgb colour) {
    // (dx, dy) points from the tip into the dimension line.
    const double half = size * kArrowHalfWidth;
    out.AddFill({{tip, Along(tip, dx, dy, size, half), Along(tip, dx, dy, size, -half)}}, colour);
}

void AddExtensionLine(SceneWriter& out, Point origin, Point foot, const DimensionLook& look,
                      Rgb colour) {
    const double length = model::Distance(origin, foot);
    // An origin that lies on the dimension line gives no direction to draw in.
    if (!(length > 0.0)) {
        return;
    }
    const double ux = (foot.x - origin.x) / length;
    const double uy = (foot.y - origin.y) / length;
    // An origin nearer to the foot than the offset starts the stroke at the foot, so only the part
    // past the dimension line remains. With a length of 10, an offset of 1 and 2 beyond, the
    // stroke runs from 1 to 12.
    const double start = std::min(look.extensionOffset, length);
    out.AddStroke({Along(origin, ux, uy, start, 0.0),
                   Along(origin, ux, uy, length + look.extensionBeyond, 0.0)},
                  false, colour);
}

void AddTexts(const model::LinearDimensionGeometry& dim, const DimensionTextParts& parts,
              const DimensionLook& look, double dx, double dy, Rgb colour, SceneWriter& out) {
    // Text reads left to right or bottom to top, whichever way the dimension line was drawn.
    if (dx < -1e-9 || (std::fabs(dx) <= 1e-9 && dy < 0)) {
        dx = -dx;
        dy = -dy;
    }
    const double angle = std::atan2(dy, dx) * 180.0 / kPi;
    const double h = look.textHeight;
    const double small = h * look.toleranceScale;
    const bool stacked = !parts.upper.empty() || !parts.lower.empty();
    const double mainWidth = EstimatedWidth(parts.main, h);
    const double stackWidth =
        std::max(EstimatedWidth(parts.upper, small), EstimatedWidth(parts.lower, small));
    // Without a main text the stack begins right at the start of the row, so no gap is counted.
    const double stackGap = stacked && !parts.main.empty() ? look.gap : 0.0;
    const double trailingGap = parts.trailing.empty() ? 0.0 : look.gap;
    const double total =
        mainWidth + stackGap + stackWidth + trailingGap + EstimatedWidth(parts.trailing, h);
    // Going back half the total centres the whole row on the text point, not the main text alone.
    const Point start = Along(dim.textPoint, dx, dy, -total / 2, 0.0);
    auto add = [&](const std::string& text, double along, double across, double height) {
        Text t;
        t.anchor = Along(start, dx, dy, along, across);
        t.height = height;
        t.angleDeg = angle;
        t.text = text;
        t.colour = colour;
        out.AddText(std::move(t));
    };
    // Empty parts need no test here: they take no width and AddText drops them.
    add(parts.main, 0.0, 0.0, h);
    const double stackAt = mainWidth + stackGap;
    // At a text height of 2.5 and a tolerance scale of 0.5 the deviations are 1.25 high, with
    // their middles 0.75 above and below that of the main text.
    add(parts.upper, stackAt, small * kStackOffset, small);
    add(parts.lower, stackAt, -small * kStackOffset, small);
    add(parts.trailing, stackAt + stackWidth + trailingGap, 0.0, h);
}

}  // namespace

std::string SignedDeviation(const std::string& deviation) {
    const std::string_view trimmed = dxf::TrimBlanks(deviation);
    const std::optional<double> value = dxf::ParseDouble(trimmed);
    // Zero, a negative or signed number and text that is no number come back as given, blanks
    // included; " 0.2" becomes "+0.2".
    if (value && *value > 0.0 && !trimmed.empty() && trimmed[0] != '+') {
        return "+" + std::string(trimmed);
    }
    return deviation;
}

void DrawLinearDimension(const model::LinearDimensionGeometry& dim, const DimensionTextParts& parts,
                         const DimensionLook& look, Rgb colour, SceneWriter& out) {
    double dx = 1.0;
    double dy = 0.0;
    model::DimensionDirection(dim, dx, dy);
    const Point foot1 = model::ProjectOnLine(dim.extensionOrigin1, dim.dimensionLinePoint, dx, dy);
    const Point foot2 = model::ProjectOnLine(dim.extensionOrigin2, dim.dimensionLinePoint, dx, dy);
    AddExtensionLine(out, dim.extensionOrigin1, foot1, look, colour);
    AddExtensionLine(out, dim.extensionOrigin2, foot2, look, colour);
    out.AddStroke({foot1, foot2}, false, colour);
    const double length = model::Distance(foot1, foot2);
    if (length > 0.0 && look.arrowSize > 0.0) {
        // The direction is taken from the feet, not from dx and dy, because the second foot may
        // lie on either side of the first. This way both tips point outward.
        const double ux = (foot2.x - foot1.x) / length;
        const double uy = (foot2.y - foot1.y) / length;
        const double arrow = std::min(look.arrowSize, length / 2);
        AddArrow(out, foot1, ux, uy, arrow, colour);
        AddArrow(out, foot2, -ux, -uy, arrow, colour);
    }
    AddTexts(dim, parts, look, dx, dy, colour, out);
}

}  // namespace nimbor::render
