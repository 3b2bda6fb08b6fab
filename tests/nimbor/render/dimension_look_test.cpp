#include <gtest/gtest.h>

#include "nimbor/render/dimension_look.h"
#include "scene_fixture.h"
#include "tests/support/comma_locale.h"

namespace nimbor::render::testing {
namespace {

TEST(DimensionLookTest, TheNumberFollowsScaleRoundingZerosSeparatorAndPost) {
    const struct {
        const char* what;
        double measured;
        DimensionLook look;
        const char* shown;
    } cases[] = {
        {"two decimals", 13.660254,
         [] {
             DimensionLook l;
             l.decimals = 2;
             return l;
         }(),
         "13.66"},
        {"four decimals kept", 10.5, DimensionLook{}, "10.5000"},
        {"trailing zeros dropped", 10.5,
         [] {
             DimensionLook l;
             l.zeroRules = 8;
             return l;
         }(),
         "10.5"},
        {"a whole number loses its point", 30.0,
         [] {
             DimensionLook l;
             l.zeroRules = 8;
             l.decimals = 2;
             return l;
         }(),
         "30"},
        {"leading zero dropped", 0.5,
         [] {
             DimensionLook l;
             l.zeroRules = 4;
             l.decimals = 2;
             return l;
         }(),
         ".50"},
        {"rounded to a half", 12.3,
         [] {
             DimensionLook l;
             l.rounding = 0.5;
             l.decimals = 2;
             return l;
         }(),
         "12.50"},
        {"linear scale", 10.0,
         [] {
             DimensionLook l;
             l.linearScale = 0.5;
             l.decimals = 1;
             return l;
         }(),
         "5.0"},
        {"comma separator", 11.449,
         [] {
             DimensionLook l;
             l.separator = ',';
             l.decimals = 2;
             return l;
         }(),
         "11,45"},
        {"suffix", 25.0,
         [] {
             DimensionLook l;
             l.decimals = 0;
             l.post = " mm";
             return l;
         }(),
         "25 mm"},
        {"prefix and suffix around the number", 25.0,
         [] {
             DimensionLook l;
             l.decimals = 0;
             l.post = "%%c<>h7";
             return l;
         }(),
         "%%c25h7"},
        {"no minus zero", -0.0001,
         [] {
             DimensionLook l;
             l.decimals = 2;
             return l;
         }(),
         "0.00"},
        {"not a number shows 0", NAN,
         [] {
             DimensionLook l;
             l.decimals = 1;
             return l;
         }(),
         "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MeasurementText(c.measured, c.look), c.shown);
    }
}

// The toolkit sets the user's Russian locale, whose printf writes a comma: the number must
// still follow the style's separator, not the process's.
TEST(DimensionLookTest, TheNumberIgnoresTheProcessLocale) {
    const dimchain::testing::CommaLocale comma;
    if (!comma.Supported()) {
        GTEST_SKIP() << "no ru_RU.UTF-8 locale on this machine";
    }
    DimensionLook point;
    point.decimals = 2;
    DimensionLook dash = point;
    dash.separator = '-';
    EXPECT_EQ(MeasurementText(13.660254, point), "13.66");
    EXPECT_EQ(MeasurementText(13.660254, dash), "13-66");
}

// A style ISO with DIMTXT 3.5, DIMASZ 2, DIMGAP 1, DIMDEC 2, DIMTFAC 0.7, DIMZIN 8, DIMDSEP
// ','; the second dimension overrides DIMSCALE = 2 and DIMDEC = 1 in its DSTYLE XDATA.
TEST(DimensionLookTest, StyleValuesAndOverridesGiveSizesAndPrecision) {
    DxfParts parts;
    parts.dimstyles = {
        "0\nDIMSTYLE\n105\n20\n2\nISO\n70\n0\n140\n3.5\n41\n2.0\n147\n1.0\n"
        "271\n2\n146\n0.7\n78\n8\n278\n44\n"};
    const std::string dim =
        "0\nDIMENSION\n8\n0\n3\nISO\n70\n0\n10\n0\n20\n5\n13\n0\n23\n0\n"
        "14\n10\n24\n0\n";
    parts.entities = {dim, dim +
                               "1001\nACAD\n1000\nDSTYLE\n1002\n{\n1070\n40\n1040\n2.0\n"
                               "1070\n271\n1070\n1\n1002\n}\n"};
    auto doc = Parse(parts);
    ASSERT_NE(doc, nullptr);
    const model::DimStyleResolver styles(*doc);
    const DimensionLook plain = LookOfDimension(*doc, styles, doc->Entities()[0]);
    const DimensionLook scaled = LookOfDimension(*doc, styles, doc->Entities()[1]);
    EXPECT_DOUBLE_EQ(plain.textHeight, 3.5);
    EXPECT_DOUBLE_EQ(plain.arrowSize, 2.0);
    EXPECT_DOUBLE_EQ(plain.gap, 1.0);
    EXPECT_DOUBLE_EQ(plain.toleranceScale, 0.7);
    EXPECT_EQ(MeasurementText(12.346, plain), "12,35");
    EXPECT_EQ(MeasurementText(12.0, plain), "12");
    EXPECT_DOUBLE_EQ(scaled.textHeight, 7.0);
    EXPECT_DOUBLE_EQ(scaled.arrowSize, 4.0);
    EXPECT_DOUBLE_EQ(scaled.gap, 2.0);
    EXPECT_DOUBLE_EQ(scaled.toleranceScale, 0.7);  // a factor, not a size: not scaled
    EXPECT_EQ(MeasurementText(12.346, scaled), "12,3");
}

}  // namespace
}  // namespace nimbor::render::testing
