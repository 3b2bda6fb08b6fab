#include <gtest/gtest.h>

#include "nimbor/render/aci_colours.h"
#include "nimbor/render/line_styles.h"
#include "scene_fixture.h"

namespace nimbor::render::testing {
namespace {

TEST(ColoursTest, IndexColoursFollowThePaletteAndSevenIsBlackOnPaper) {
    const struct {
        int index;
        Rgb colour;
    } cases[] = {
        {1, {255, 0, 0}},       {2, {255, 255, 0}},   {3, {0, 255, 0}},    {5, {0, 0, 255}},
        {7, {0, 0, 0}},         {8, {128, 128, 128}}, {30, {255, 127, 0}}, {16, {76, 0, 0}},
        {252, {102, 102, 102}}, {0, {0, 0, 0}},       {300, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(AciColour(c.index), c.colour);
    }
    EXPECT_EQ(TrueColour(0x123456), (Rgb{0x12, 0x34, 0x56}));
}

// Layers: L1 green dashed, OFF switched off, FRZ frozen, Defpoints, TC in a true colour and
// white-as-foreground W7.
DxfParts StyledDrawing(const std::string& entity) {
    DxfParts parts;
    parts.header = "9\n$LTSCALE\n40\n2.0\n";
    parts.linetypes = {
        "0\nLTYPE\n2\nDASHED\n70\n0\n73\n2\n40\n15.0\n49\n10.0\n74\n0\n49\n-5.0\n"
        "74\n0\n"};
    parts.layers = {"0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n",
                    "0\nLAYER\n2\nL1\n70\n0\n62\n3\n6\nDASHED\n",
                    "0\nLAYER\n2\nOFF\n70\n0\n62\n-1\n6\nCONTINUOUS\n",
                    "0\nLAYER\n2\nFRZ\n70\n1\n62\n1\n6\nCONTINUOUS\n",
                    "0\nLAYER\n2\nDefpoints\n70\n0\n62\n7\n6\nCONTINUOUS\n",
                    "0\nLAYER\n2\nTC\n70\n0\n62\n1\n420\n1193046\n6\nCONTINUOUS\n",
                    "0\nLAYER\n2\nW7\n70\n0\n62\n7\n420\n16777215\n6\nCONTINUOUS\n"};
    parts.entities = {entity};
    return parts;
}

TEST(ColoursTest, AnEntityTakesItsColourLinetypeAndVisibilityFromItselfItsLayerOrItsBlock) {
    const Inherited block{Rgb{10, 20, 30}, "DASHED", "L1"};
    const struct {
        const char* what;
        std::string groups;  // after "0\nLINE\n"
        Rgb colour;
        std::string linetype;
        bool shown;
    } cases[] = {
        {"by layer", "8\nL1\n", {0, 255, 0}, "DASHED", true},
        {"own index", "8\nL1\n62\n1\n6\nCONTINUOUS\n", {255, 0, 0}, "CONTINUOUS", true},
        {"own true colour", "8\nL1\n62\n1\n420\n65280\n", {0, 255, 0}, "DASHED", true},
        {"by block", "8\nL1\n62\n0\n6\nBYBLOCK\n", {10, 20, 30}, "DASHED", true},
        {"layer 0 in a block takes the block's layer", "8\n0\n", {0, 255, 0}, "DASHED", true},
        {"layer of a true colour", "8\nTC\n", {0x12, 0x34, 0x56}, "CONTINUOUS", true},
        {"white true colour beside index 7", "8\nW7\n", {0, 0, 0}, "CONTINUOUS", true},
        {"layer switched off", "8\nOFF\n", {255, 0, 0}, "CONTINUOUS", false},
        {"layer frozen", "8\nFRZ\n", {255, 0, 0}, "CONTINUOUS", false},
        {"Defpoints is never shown", "8\nDefpoints\n", {0, 0, 0}, "CONTINUOUS", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = Parse(StyledDrawing("0\nLINE\n" + c.groups + "10\n0\n20\n0\n11\n1\n21\n0\n"));
        ASSERT_NE(doc, nullptr);
        const StyleTables tables(*doc);
        const EntityLook look = tables.LookOf(doc->Entities()[0], block);
        EXPECT_EQ(look.colour, c.colour);
        EXPECT_EQ(look.linetype, c.linetype);
        EXPECT_EQ(look.shown, c.shown);
    }
}

TEST(LinetypesTest, LinetypeScaleIsTheDrawingsTimesTheEntitys) {
    auto doc = Parse(StyledDrawing("0\nLINE\n8\nL1\n48\n0.5\n10\n0\n20\n0\n11\n1\n21\n0\n"));
    ASSERT_NE(doc, nullptr);
    const StyleTables tables(*doc);
    EXPECT_DOUBLE_EQ(tables.LookOf(doc->Entities()[0], {}).linetypeScale, 1.0);
    const LinePattern& dashed = tables.Pattern("DASHED");
    ASSERT_EQ(dashed.elements.size(), 2u);
    EXPECT_DOUBLE_EQ(dashed.Length(), 15.0);
    EXPECT_TRUE(tables.Pattern("NO SUCH").Continuous());
}

std::vector<std::vector<Point>> Dashes(const std::vector<Point>& line, bool closed,
                                       const LinePattern& pattern, double scale,
                                       size_t maxDashes = 20000) {
    std::vector<std::vector<Point>> runs;
    DashPolyline(
        line, closed, pattern, scale, [&](std::vector<Point>&& run) { runs.push_back(run); },
        maxDashes);
    return runs;
}

TEST(LinetypesTest, APolylineIsCutIntoTheDashesOfItsPattern) {
    const LinePattern dashGap{{10.0, -5.0}};
    auto runs = Dashes({{0, 0}, {40, 0}}, false, dashGap, 1.0);
    ASSERT_EQ(runs.size(), 3u);
    const double expected[3][2] = {{0, 10}, {15, 25}, {30, 40}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(runs[i].front().x, expected[i][0], 1e-9);
        EXPECT_NEAR(runs[i].back().x, expected[i][1], 1e-9);
    }
    // Scaled by two: a dash of 20, a gap of 10, then the rest.
    runs = Dashes({{0, 0}, {40, 0}}, false, dashGap, 2.0);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[0].back().x, 20.0, 1e-9);
    EXPECT_NEAR(runs[1].front().x, 30.0, 1e-9);
    // A dash round a corner keeps the corner.
    runs = Dashes({{0, 0}, {6, 0}, {6, 6}}, false, dashGap, 1.0);
    ASSERT_GE(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 3u);
    EXPECT_EQ(runs[0][1], (Point{6, 0}));
    EXPECT_NEAR(runs[0][2].y, 4.0, 1e-9);
}

TEST(LinetypesTest, DotsContinuousAndTooFinePatterns) {
    const LinePattern dots{{0.0, -2.0}};
    auto runs = Dashes({{0, 0}, {7, 0}}, false, dots, 1.0);
    ASSERT_EQ(runs.size(), 4u);  // at 0, 2, 4 and 6
    for (size_t i = 0; i < runs.size(); ++i) {
        ASSERT_EQ(runs[i].size(), 1u);
        EXPECT_NEAR(runs[i][0].x, 2.0 * static_cast<double>(i), 1e-9);
    }
    EXPECT_EQ(Dashes({{0, 0}, {7, 0}}, false, LinePattern{}, 1.0).size(), 1u);
    // A closed square comes back as one closed run.
    runs = Dashes({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, LinePattern{}, 1.0);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].size(), 5u);
    // A kilometre in dashes of a micrometre is drawn whole rather than in a billion pieces.
    EXPECT_EQ(Dashes({{0, 0}, {1e6, 0}}, false, LinePattern{{1e-3, -1e-3}}, 1.0, 1000).size(), 1u);
}

}  // namespace
}  // namespace nimbor::render::testing
