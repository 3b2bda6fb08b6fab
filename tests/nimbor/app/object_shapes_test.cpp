/*
 * Checks how a drawing object turns into what the canvas shows. A dimension's flags and written
 * lines are sorted into value, deviations and trailing text, formatting codes are cleaned out, and
 * ShapeOf builds segments, arcs, arrows and texts whose extent ShapeBounds gives. The helpers
 * build one plain horizontal dimension that several tests vary. The last test covers how an
 * object's state chooses its display role and colour.
 */
#include "nimbor/app/logic/object_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/nimbor_api.h"
#include "nimbor/app/logic/display_style.h"
#include "tests/support/comma_locale.h"

namespace nimbor::app {
namespace {

using model::DimTextLines;
using model::Point;
using model::TextItem;

// Puts each text on a line of its own with a single item, so {"40", "H7"} becomes two lines. Their
// order matters, because the flags say what each one means.
DimTextLines Lines(int flags, const std::vector<std::string>& texts) {
    DimTextLines lines;
    lines.flags = flags;
    for (const std::string& t : texts) {
        lines.lines.push_back({TextItem{0, t, 0}});
    }
    return lines;
}

// Measures 40 along the x axis between (0, 0) and (40, 0), with its line at y = 10 and its text
// point above the middle. `measurement` is the number shown when the nominal is not written out.
model::LinearDimensionGeometry Horizontal(DimTextLines text) {
    model::LinearDimensionGeometry dim;
    dim.extensionOrigin1 = {0, 0};
    dim.extensionOrigin2 = {40, 0};
    dim.dimensionLinePoint = {40, 10};
    dim.textPoint = {20, 12};
    dim.measurement = 40;
    dim.textHeight = 2.5;
    dim.text = std::move(text);
    return dim;
}

TEST(ObjectShapesTest, ADimensionsTextPartsFollowItsFlags) {
    struct Case {
        const char* what;
        DimTextLines text;
        DimensionTextParts parts;
    };
    // The texts are taken in order by the parts the flags announce. With an automatic nominal none
    // is spent on the value: {"h6", "0", "-0.016"} gives the field, the upper and the lower
    // deviation, and 40 comes from the measurement. Without that flag the first text is the
    // nominal, as in "40H7". Two trailing texts are joined by a space.
    const Case cases[] = {
        {"measured value alone", Lines(kTextAutoNominal, {}), {"40", "", "", ""}},
        {"written nominal and field",
         Lines(kTextToleranceField, {"40", "H7"}),
         {"40H7", "", "", ""}},
        {"measured value, field and deviations",
         Lines(kTextAutoNominal | kTextToleranceField | kTextDeviations, {"h6", "0", "-0.016"}),
         {"40h6", "0", "-0.016", ""}},
        {"deviations as the library writes them",
         Lines(kTextDeviationsAlt, {"40.1", "+0.2", "-0.1"}),
         {"40.1", "+0.2", "-0.1", ""}},
        {"leading and trailing texts",
         Lines(kTextLeading | kTextAutoNominal | kTextTrailing1 | kTextTrailing2,
               {"%%c", "max", "2 pl."}),
         {"Ø40", "", "", "max 2 pl."}},
        {"no nominal at all",
         Lines(kTextNoNominal | kTextTrailing1, {"see note"}),
         {"", "", "", "see note"}},
        {"not representable as lines",
         [] {
             DimTextLines l = Lines(0, {"junk"});
             // Text that does not fit the line model is ignored, "junk" included. The measured 40
             // is shown although the automatic nominal flag is not set.
             l.asLines = false;
             return l;
         }(),
         {"40", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DimensionTextParts parts = DimensionText(Horizontal(c.text));
        EXPECT_EQ(parts.main, c.parts.main);
        EXPECT_EQ(parts.upper, c.parts.upper);
        EXPECT_EQ(parts.lower, c.parts.lower);
        EXPECT_EQ(parts.trailing, c.parts.trailing);
    }
}

TEST(ObjectShapesTest, FormattingCodesAreDroppedAndSpecialsShownAsSigns) {
    // A code with an argument is dropped up to its semicolon, so "{\\H0.7x;\\C1;small}" leaves
    // "small", while an escaped brace or backslash stays as a sign. %% codes work in either case.
    // A lone percent sign and a backslash at the very end have nothing to introduce and are shown
    // as they are.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"%%c20", "Ø20"},     {"45%%D", "45°"},
        {"%%p0.1", "±0.1"},   {"{\\H0.7x;\\C1;small}", "small"},
        {"a\\Pb", "a b"},     {"\\Lunder\\l", "under"},
        {"50\\~mm", "50 mm"}, {"back\\\\slash \\{x\\}", "back\\slash {x}"},
        {"100%", "100%"},     {"\\A1;trail\\", "trail\\"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(ShownText(text), shown) << text;
    }
}

// Shared by the two tests below, so that both locales are held to the same results. Values are
// rounded to four decimals, which turns 1.23456 into 1.2346. -0.00001 rounds to zero and must lose
// its minus sign too, and a value that is not a number is shown as 0.
void ExpectMeasuredValuesWithoutTrailingZeros() {
    const std::vector<std::pair<double, std::string>> cases = {
        {40, "40"},          {12.5, "12.5"},  {0.125, "0.125"},
        {1.23456, "1.2346"}, {-0.00001, "0"}, {NAN, "0"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatMeasured(value), text);
    }
}

TEST(ObjectShapesTest, MeasuredValuesLoseTrailingZeros) {
    ExpectMeasuredValuesWithoutTrailingZeros();
}

// The toolkit sets the user's locale for the whole process; a Russian one's decimal comma must
// not reach the measured value the canvas shows.
TEST(ObjectShapesTest, MeasuredValuesKeepTheirPointInACommaLocale) {
    const dimchain::testing::CommaLocale comma;
    if (!comma.Supported()) {
        GTEST_SKIP() << "no ru_RU.UTF-8 locale on this machine";
    }
    ExpectMeasuredValuesWithoutTrailingZeros();
}

double Length(const ShapeSegment& s) {
    return std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
}

// The shape has a fixed order that these checks rely on: the two extension lines, then the
// dimension line, and for texts the value, the upper and the lower deviation.
TEST(ObjectShapesTest, ADimensionShowsExtensionLinesItsLineArrowsAndStackedDeviations) {
    model::DrawingObject object;
    object.kind = model::ObjectKind::kLinearDimension;
    object.geometry = Horizontal(Lines(kTextAutoNominal | kTextDeviations, {"+0.1", "-0.2"}));
    const ObjectShape shape = ShapeOf(object);
    ASSERT_EQ(shape.segments.size(), 3u);
    EXPECT_EQ(shape.segments[0].a, (Point{0, 0}));
    // The extension line runs from its origin at y = 0 up to the dimension line at y = 10.
    EXPECT_EQ(shape.segments[0].b, (Point{0, 10}));
    EXPECT_EQ(shape.segments[1].b, (Point{40, 10}));
    // Only the length is checked, so the dimension line may run in either direction.
    EXPECT_DOUBLE_EQ(Length(shape.segments[2]), 40);
    ASSERT_EQ(shape.arrows.size(), 2u);
    // The first point of an arrow is its tip, which touches the end of the dimension line.
    EXPECT_EQ(shape.arrows[0][0], (Point{0, 10}));
    EXPECT_EQ(shape.arrows[1][0], (Point{40, 10}));
    // The arrows point outwards: their bases lie inside the dimension line.
    EXPECT_GT(shape.arrows[0][1].x, 0);
    EXPECT_LT(shape.arrows[1][1].x, 40);

    ASSERT_EQ(shape.texts.size(), 3u);
    const ShapeText& value = shape.texts[0];
    const ShapeText& upper = shape.texts[1];
    const ShapeText& lower = shape.texts[2];
    EXPECT_EQ(value.text, "40");
    EXPECT_EQ(upper.text, "+0.1");
    EXPECT_EQ(lower.text, "-0.2");
    // Upper above lower, both after the value, smaller than it, at the same distance along.
    EXPECT_GT(upper.anchor.y, lower.anchor.y);
    // The two deviations are stacked evenly around the height of the value, so the mean of their
    // anchors is the value's own.
    EXPECT_NEAR((upper.anchor.y + lower.anchor.y) / 2, value.anchor.y, 1e-9);
    EXPECT_GT(upper.anchor.x, value.anchor.x);
    EXPECT_EQ(upper.anchor.x, lower.anchor.x);
    EXPECT_LT(upper.height, value.height);
    // The whole text is centred on the text point.
    const Bounds textBounds = [&] {
        // Only the texts go into this box. The lines reach from 0 to 40, whose middle is 20 as
        // well, and would hide a text that is off centre.
        ObjectShape texts;
        texts.texts = shape.texts;
        return ShapeBounds(texts);
    }();
    EXPECT_NEAR((textBounds.minX + textBounds.maxX) / 2, 20, 1e-9);
}

TEST(ObjectShapesTest, VerticalDimensionTextReadsFromBelow) {
    model::LinearDimensionGeometry dim = Horizontal(Lines(kTextAutoNominal, {}));
    // Turns the sample upright: it now measures from (0, 0) to (0, 40), with its line at x = -10
    // and the text point left of that.
    dim.extensionOrigin2 = {0, 40};
    dim.dimensionLinePoint = {-10, 40};
    dim.textPoint = {-12, 20};
    dim.rotationDeg = 270;  // drawn top to bottom: the text still reads bottom to top
    model::DrawingObject object;
    object.kind = model::ObjectKind::kLinearDimension;
    object.geometry = dim;
    const ObjectShape shape = ShapeOf(object);
    ASSERT_EQ(shape.texts.size(), 1u);
    // 270 degrees would read from top to bottom. Half a turn gives 90, the same slope read from
    // below.
    EXPECT_NEAR(shape.texts[0].angleDeg, 90, 1e-9);
}

TEST(ObjectShapesTest, ShapesAndBoundsOfTheOtherKinds) {
    struct Case {
        const char* what;
        model::ObjectKind kind;
        model::Geometry geometry;
        size_t segments, arcs, texts;
        Bounds bounds;
    };
    // Builds the expected bounds from two opposite corners. Add widens the box to take in each
    // point.
    auto box = [](double x0, double y0, double x1, double y1) {
        Bounds b;
        b.Add({x0, y0});
        b.Add({x1, y1});
        return b;
    };
    // Three polyline points give three segments when closed and two when open. A text "ab" of
    // height 2 is taken as 2.8 wide, which is 0.7 of the height for each of its two letters. Text
    // stands on its point, from y = 0 to 2, while mtext hangs below it, from -2 to 0. Two
    // scattered points give two segments that do not reach outside the points' own box.
    const Case cases[] = {
        {"segment", model::ObjectKind::kSegment, model::SegmentGeometry{{1, 2}, {5, -3}}, 1, 0, 0,
         box(1, -3, 5, 2)},
        {"circle", model::ObjectKind::kCircle, model::CircleGeometry{{10, 10}, 2}, 0, 1, 0,
         box(8, 8, 12, 12)},
        {"closed polyline", model::ObjectKind::kPolyline,
         model::PolylineGeometry{{{0, 0}, {4, 0}, {4, 3}}, true}, 3, 0, 0, box(0, 0, 4, 3)},
        {"open polyline", model::ObjectKind::kPolyline,
         model::PolylineGeometry{{{0, 0}, {4, 0}, {4, 3}}, false}, 2, 0, 0, box(0, 0, 4, 3)},
        {"text", model::ObjectKind::kText, model::TextGeometry{{0, 0}, 2, 0, "ab"}, 0, 0, 1,
         box(0, 0, 2.8, 2)},
        {"mtext", model::ObjectKind::kMText, model::TextGeometry{{0, 0}, 2, 0, "ab"}, 0, 0, 1,
         box(0, -2, 2.8, 0)},
        {"scattered points", model::ObjectKind::kInsert, model::OtherGeometry{{{0, 0}, {3, 4}}}, 2,
         0, 0, box(0, 0, 3, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model::DrawingObject object;
        // The kind must be set as well as the geometry: text and mtext hold the same geometry type
        // and differ here only in their kind.
        object.kind = c.kind;
        object.geometry = c.geometry;
        const ObjectShape shape = ShapeOf(object);
        EXPECT_EQ(shape.segments.size(), c.segments);
        EXPECT_EQ(shape.arcs.size(), c.arcs);
        EXPECT_EQ(shape.texts.size(), c.texts);
        const Bounds b = ShapeBounds(shape);
        EXPECT_NEAR(b.minX, c.bounds.minX, 1e-9);
        EXPECT_NEAR(b.minY, c.bounds.minY, 1e-9);
        EXPECT_NEAR(b.maxX, c.bounds.maxX, 1e-9);
        EXPECT_NEAR(b.maxY, c.bounds.maxY, 1e-9);
    }
}

TEST(ObjectShapesTest, SelectionShowsOverHighlighting) {
    struct Case {
        bool lit, selected;
        DisplayRole role;
    };
    const Case cases[] = {{false, false, DisplayRole::kNormal},
                          {true, false, DisplayRole::kLit},
                          {false, true, DisplayRole::kSelected},
                          {true, true, DisplayRole::kSelected}};
    for (const Case& c : cases) {
        model::DrawingObject object;
        object.lit = c.lit;
        object.selected = c.selected;
        EXPECT_EQ(RoleOf(object), c.role) << c.lit << c.selected;
    }
    // Three roles the user can tell apart from each other and from the background.
    const Rgb colours[] = {ColourOf(DisplayRole::kNormal), ColourOf(DisplayRole::kLit),
                           ColourOf(DisplayRole::kSelected), kBackgroundColour};
    // Compares each pair once, six in all. The background is the fourth entry, so a role that
    // could not be seen against it fails as well.
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            EXPECT_FALSE(colours[i] == colours[j]) << i << " " << j;
        }
    }
}

}  // namespace
}  // namespace nimbor::app
