/*
 * Reduces a drawing object to segments, arcs, arrows and lines of text, and measures the box they
 * cover. ShapeOf chooses by the geometry the object holds; linear dimensions go through
 * DimensionShape, which takes its wording from DimensionText and lays the parts out by estimated
 * widths. Texts pass through ShownText before they are measured, so that formatting codes take up
 * no room. ShapeBounds uses the same width estimate, which keeps layout and bounds in step.
 * Nothing is kept between calls.
 */
#include "nimbor/app/logic/object_shapes.h"

#include <cmath>
#include <variant>

#include "host/nimbor_api.h"
#include "nimbor/model/picking.h"
#include "nimbor/numbers/number_text.h"

namespace nimbor::app {
namespace {

using model::Point;

constexpr double kPi = 3.14159265358979323846;
// Stacked deviations are set smaller than the value, as drawings usually show them.
constexpr double kStackScale = 0.6;
// Half the arrow's width relative to its length: an arrow 3 long spreads 0.5 to each side of its
// axis.
constexpr double kArrowWidthRatio = 1.0 / 6.0;

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx), so the two-byte diameter sign
// counts as one.
size_t Utf8Length(const std::string& text) {
    size_t n = 0;
    for (char c : text) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// An estimate from the character count, not from a font: each character is given the same width.
double TextWidth(const std::string& text, double height) {
    return model::kCharacterWidthFactor * height * static_cast<double>(Utf8Length(text));
}

Point Along(Point p, double dx, double dy, double along, double across) {
    // (dx, dy) runs along the text; (-dy, dx) is its up direction.
    return Point{p.x + dx * along - dy * across, p.y + dy * along + dx * across};
}

// Splits the dimension's lines by the roles its flags give them, in the order they come.
struct LineRoles {
    std::string leading, nominal, field, upper, lower, trailing1, trailing2;
    bool hasNominal = false;
};

// Lines carry no labels: a role is known only by its place among the roles whose flags are set, so
// the order of the checks below must stay. With the leading, automatic nominal and tolerance field
// flags, the lines "2x" and "H7" become leading and field, and no line is taken as nominal. Roles
// left without a line stay empty.
LineRoles SplitRoles(const model::DimTextLines& text) {
    LineRoles roles;
    std::vector<std::string> lines;
    for (const model::TextLine& line : text.lines) {
        std::string joined;
        for (const model::TextItem& item : line) {
            joined += item.text;
        }
        lines.push_back(joined);
    }
    size_t next = 0;
    auto take = [&](std::string& into) {
        if (next < lines.size()) {
            into = lines[next++];
        }
    };
    const int flags = text.flags;
    if (flags & kTextLeading) {
        take(roles.leading);
    }
    if (!(flags & kTextAutoNominal) && !(flags & kTextNoNominal)) {
        // Must be asked before take() moves on. It tells a nominal line that is present but empty
        // from one that is absent.
        roles.hasNominal = next < lines.size();
        take(roles.nominal);
    }
    if (flags & kTextToleranceField) {
        take(roles.field);
    }
    if (flags & (kTextDeviations | kTextDeviationsAlt)) {
        take(roles.upper);
        take(roles.lower);
    }
    if (flags & kTextTrailing1) {
        take(roles.trailing1);
    }
    if (flags & kTextTrailing2) {
        take(roles.trailing2);
    }
    return roles;
}

// Empty parts are dropped here, so callers can pass each part without checking it.
void AddTextLine(ObjectShape& shape, Point anchor, double height, double angle,
                 const std::string& text) {
    if (!text.empty()) {
        shape.texts.push_back(ShapeText{anchor, height, angle, text});
    }
}

void AddArrow(ObjectShape& shape, Point tip, double dx, double dy, double size) {
    // (dx, dy) points from the tip into the dimension line.
    const double half = size * kArrowWidthRatio;
    shape.arrows.push_back({tip, Along(tip, dx, dy, size, half), Along(tip, dx, dy, size, -half)});
}

ObjectShape DimensionShape(const model::LinearDimensionGeometry& dim) {
    ObjectShape shape;
    double dx = 1.0;
    double dy = 0.0;
    model::DimensionDirection(dim, dx, dy);
    const Point foot1 = model::ProjectOnLine(dim.extensionOrigin1, dim.dimensionLinePoint, dx, dy);
    const Point foot2 = model::ProjectOnLine(dim.extensionOrigin2, dim.dimensionLinePoint, dx, dy);
    shape.segments.push_back({dim.extensionOrigin1, foot1});
    shape.segments.push_back({dim.extensionOrigin2, foot2});
    shape.segments.push_back({foot1, foot2});
    const double length = model::Distance(foot1, foot2);
    // Coinciding feet give no direction, and dividing by the length would fail, so such a
    // dimension gets no arrows.
    if (length > 0.0) {
        const double ux = (foot2.x - foot1.x) / length;
        const double uy = (foot2.y - foot1.y) / length;
        // Arrows shrink on short dimensions so that the two never meet: with a length of 6 and a
        // text height of 3.5, each is 2 long and 2 remains between them.
        const double arrow = std::min(dim.textHeight, length / 3);
        AddArrow(shape, foot1, ux, uy, arrow);
        AddArrow(shape, foot2, -ux, -uy, arrow);
    }

    // Text reads left to right or bottom to top, whichever way the dimension line was drawn.
    double tx = dx;
    double ty = dy;
    // Directions pointing left, or straight down, are turned round: (-1, 0) gives an angle of 0
    // instead of 180, and (0, -1) gives 90. The tolerance treats a line that is vertical but for
    // rounding as vertical.
    if (tx < -1e-9 || (std::fabs(tx) <= 1e-9 && ty < 0)) {
        tx = -tx;
        ty = -ty;
    }
    const double angle = std::atan2(ty, tx) * 180.0 / kPi;
    const double h = dim.textHeight;
    const DimensionTextParts parts = DimensionText(dim);
    const double small = h * kStackScale;
    // The deviations share one column, as wide as the wider of them.
    const double stackWidth =
        std::max(TextWidth(parts.upper, small), TextWidth(parts.lower, small));
    const double gap = parts.upper.empty() && parts.lower.empty() ? 0.0 : h * 0.2;
    const double trailingGap = parts.trailing.empty() ? 0.0 : h * 0.2;
    const double total =
        TextWidth(parts.main, h) + gap + stackWidth + trailingGap + TextWidth(parts.trailing, h);
    // Half the total width back from the text point, so the value, deviations and trailing text
    // are centred together.
    const Point start = Along(dim.textPoint, tx, ty, -total / 2, 0.0);
    AddTextLine(shape, start, h, angle, parts.main);
    const double stackAt = TextWidth(parts.main, h) + gap;
    // The offsets of 0.3 of the height are half the small height of 0.6, so the two deviations
    // touch at the middle line without overlapping. For a height of 5, the upper covers 0 to 3 and
    // the lower -3 to 0.
    AddTextLine(shape, Along(start, tx, ty, stackAt, h * 0.3), small, angle, parts.upper);
    AddTextLine(shape, Along(start, tx, ty, stackAt, -h * 0.3), small, angle, parts.lower);
    AddTextLine(shape, Along(start, tx, ty, stackAt + stackWidth + trailingGap, 0.0), h, angle,
                parts.trailing);
    return shape;
}

// Skips a formatting code starting at the backslash at `i`; returns the index after it.
size_t SkipCode(const std::string& text, size_t i) {
    const char code = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (code) {
        case 'A':
        case 'C':
        case 'c':
        case 'F':
        case 'f':
        case 'H':
        case 'h':
        case 'Q':
        case 'q':
        case 'T':
        case 't':
        case 'W':
        case 'w':
        case 'p': {
            // These codes have an argument ending in a semicolon: "\H2.5;" is skipped whole.
            // Without the semicolon, the rest of the text is skipped.
            const size_t end = text.find(';', i);
            return end == std::string::npos ? text.size() : end + 1;
        }
        default:
            return i + 2;  // \L, \l, \O, \o, \K, \k switch a style on or off
    }
}

}  // namespace

// Four decimals at most, with trailing zeros removed: "12.5000" becomes "12.5" and "100.0000"
// becomes "100", since the decimal point stops the loop before the whole part. Values that are not
// finite show as "0", and a tiny negative value rounded to "-0" loses its sign.
std::string FormatMeasured(double value) {
    std::string text = numbers::Fixed(std::isfinite(value) ? value : 0.0, 4);
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

// One pass from left to right, each branch moving `i` past what it consumed. "{\H0.7x;+0.1}"
// becomes "+0.1", and "%%c20" becomes the diameter sign followed by 20.
std::string ShownText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size() && text[i + 1] == '%') {
            // Setting bit 0x20 makes the letter lower case, so %%C works like %%c. Other %%
            // sequences are copied as they stand.
            const char sign = static_cast<char>(text[i + 2] | 0x20);
            const char* shown = sign == 'c'   ? "\xC3\x98"
                                : sign == 'd' ? "\xC2\xB0"
                                : sign == 'p' ? "\xC2\xB1"
                                              : nullptr;
            if (shown != nullptr) {
                out += shown;
                i += 3;
                continue;
            }
        }
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            // An escaped backslash or brace is real text and must be caught before SkipCode, which
            // would drop it.
            if (next == '\\' || next == '{' || next == '}') {
                out += next;
                i += 2;
            } else if (next == 'P' || next == '~') {
                // Only the capital P is a line break; the small p is a code with an argument and
                // goes to SkipCode.
                out += ' ';
                i += 2;
            } else {
                i = SkipCode(text, i);
            }
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

DimensionTextParts DimensionText(const model::LinearDimensionGeometry& dim) {
    return DimensionText(dim, FormatMeasured(dim.measurement));
}

// Text not held as lines shows the measurement alone. Otherwise a nominal line from the drawing
// wins over `measured`, which also steps in when that line was expected but the lines ran out.
DimensionTextParts DimensionText(const model::LinearDimensionGeometry& dim,
                                 const std::string& measured) {
    DimensionTextParts parts;
    if (!dim.text.asLines) {
        parts.main = measured;
        return parts;
    }
    const LineRoles roles = SplitRoles(dim.text);
    std::string value;
    if (roles.hasNominal) {
        value = roles.nominal;
    } else if (!(dim.text.flags & kTextNoNominal)) {
        value = measured;
    }
    // Joined before conversion, so that a code or group running across the parts is read as a
    // whole: "%%c", "20" and "H7" show as the diameter sign followed by 20H7.
    parts.main = ShownText(roles.leading + value + roles.field);
    // The sign is decided on the shown text, after formatting codes that could hide the number are
    // gone.
    parts.upper = render::SignedDeviation(ShownText(roles.upper));
    parts.lower = ShownText(roles.lower);
    std::string trailing = roles.trailing1;
    if (!roles.trailing2.empty()) {
        trailing += (trailing.empty() ? "" : " ") + roles.trailing2;
    }
    parts.trailing = ShownText(trailing);
    return parts;
}

ObjectShape ShapeOf(const model::DrawingObject& object) {
    ObjectShape shape;
    const model::Geometry& g = object.geometry;
    if (const auto* s = std::get_if<model::SegmentGeometry>(&g)) {
        shape.segments.push_back({s->start, s->end});
    } else if (const auto* c = std::get_if<model::CircleGeometry>(&g)) {
        shape.arcs.push_back(ShapeArc{c->center, c->radius, 0.0, 360.0});
    } else if (const auto* a = std::get_if<model::ArcGeometry>(&g)) {
        shape.arcs.push_back(ShapeArc{a->center, a->radius, a->startDeg, a->endDeg});
    } else if (const auto* p = std::get_if<model::PointGeometry>(&g)) {
        // A point is a segment of no length, so drawing and bounds need no separate case for it.
        shape.segments.push_back({p->at, p->at});
    } else if (const auto* pl = std::get_if<model::PolylineGeometry>(&g)) {
        // Starting at 1 makes polylines with no vertex or a single one give no segments.
        for (size_t i = 1; i < pl->vertices.size(); ++i) {
            shape.segments.push_back({pl->vertices[i - 1], pl->vertices[i]});
        }
        // With two vertices the closing segment would only repeat the first one.
        if (pl->closed && pl->vertices.size() > 2) {
            shape.segments.push_back({pl->vertices.back(), pl->vertices.front()});
        }
    } else if (const auto* t = model::TextIf(g)) {
        // MTEXT is anchored at its top left corner, TEXT at its baseline start.
        const double lift =
            object.kind == model::ObjectKind::kMText ? -t->height / 2 : t->height / 2;
        // The shift to the middle of the letters follows the text's own up direction, not the
        // drawing's: a TEXT of height 5 turned by 90 degrees has its anchor moved 2.5 to the left.
        const double r = t->rotationDeg * kPi / 180.0;
        const Point anchor = Along(t->insert, std::cos(r), std::sin(r), 0.0, lift);
        AddTextLine(shape, anchor, t->height, t->rotationDeg, ShownText(t->text));
    } else if (const auto* d = model::DimensionIf(g)) {
        shape = DimensionShape(*d);
    } else if (const auto* o = std::get_if<model::OtherGeometry>(&g)) {
        // A spline's defining points follow its course; of the other kinds (angular and radial
        // dimensions, blocks, hatches) they are scattered, so only the points themselves show.
        const bool connect = object.kind == model::ObjectKind::kSpline;
        for (size_t i = 0; i < o->points.size(); ++i) {
            // The first point of a spline only begins its course, so n points give n - 1 segments.
            if (connect && i > 0) {
                shape.segments.push_back({o->points[i - 1], o->points[i]});
            } else if (!connect) {
                shape.segments.push_back({o->points[i], o->points[i]});
            }
        }
    }
    return shape;
}

// An empty shape adds nothing, and the result stays as Bounds is constructed.
Bounds ShapeBounds(const ObjectShape& shape) {
    Bounds bounds;
    for (const ShapeSegment& s : shape.segments) {
        bounds.Add(s.a);
        bounds.Add(s.b);
    }
    for (const ShapeArc& a : shape.arcs) {
        // The whole circle: a little generous for arcs, never too small.
        bounds.Add(Point{a.center.x - a.radius, a.center.y - a.radius});
        bounds.Add(Point{a.center.x + a.radius, a.center.y + a.radius});
    }
    for (const auto& arrow : shape.arrows) {
        for (const Point& p : arrow) {
            bounds.Add(p);
        }
    }
    for (const ShapeText& t : shape.texts) {
        const double r = t.angleDeg * kPi / 180.0;
        const double dx = std::cos(r);
        const double dy = std::sin(r);
        const double w = TextWidth(t.text, t.height);
        // All four corners are turned with the text and added, since for slanted text two opposite
        // corners would not cover the box. The anchor lies at mid-height, hence half the height to
        // either side.
        for (double along : {0.0, w}) {
            for (double across : {-t.height / 2, t.height / 2}) {
                bounds.Add(Along(t.anchor, dx, dy, along, across));
            }
        }
    }
    return bounds;
}

}  // namespace nimbor::app
