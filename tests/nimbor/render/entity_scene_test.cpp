/*
 * Builds small DXF drawings as text, draws them and checks the strokes, fills and texts that come
 * out. Drawing() puts a test's entities and blocks beside shared tables, Draw() parses the result
 * and has it drawn into one Scene, and the tests look into that scene through StrokePoints,
 * InkLength and Texts. Many expectations address primitives by index, so they rely on strokes and
 * texts coming out in the order of the entities. Exact counts catch extra primitives as well as
 * missing ones.
 */
#include "nimbor/render/entity_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scene_fixture.h"

namespace nimbor::render::testing {
namespace {

// Group 62 is the layer's colour number: 7 for layer 0 and 5, blue, for the other two. GONE has
// bit 1 set in group 70, which freezes it, so nothing on it may show.
const std::string kLayers[] = {"0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n",
                               "0\nLAYER\n2\nBLUE\n70\n0\n62\n5\n6\nCONTINUOUS\n",
                               "0\nLAYER\n2\nGONE\n70\n1\n62\n5\n6\nCONTINUOUS\n"};

// The tables are the same for each test. One repeat of DASHED is 3 units, a dash of 2 and a gap of
// 1; Standard writes measurements with two decimals (group 271), which is why expected values look
// like "10.00".
DxfParts Drawing(std::vector<std::string> entities, std::vector<std::string> blocks = {}) {
    DxfParts parts;
    parts.layers.assign(std::begin(kLayers), std::end(kLayers));
    parts.linetypes = {
        "0\nLTYPE\n2\nDASHED\n70\n0\n73\n2\n40\n3.0\n49\n2.0\n74\n0\n49\n-1.0\n"
        "74\n0\n"};
    parts.dimstyles = {"0\nDIMSTYLE\n105\n20\n2\nStandard\n70\n0\n140\n2.5\n41\n2.5\n271\n2\n"};
    parts.entities = std::move(entities);
    parts.blocks = std::move(blocks);
    return parts;
}

// `entities` is spliced in just before ENDBLK, so it must consist of whole code and value pairs
// and end with a newline; otherwise ENDBLK would be read as part of the last value.
std::string Block(const std::string& name, double baseX, double baseY,
                  const std::string& entities) {
    return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n" + std::to_string(baseX) + "\n20\n" +
           std::to_string(baseY) + "\n" + entities + "0\nENDBLK\n8\n0\n";
}

// `extra` lands between the layer and the coordinates and must also be whole pairs ending with a
// newline, as in "62\n0\n" for a colour.
std::string Line(double x1, double y1, double x2, double y2, const std::string& extra = "") {
    return "0\nLINE\n8\n0\n" + extra + "10\n" + std::to_string(x1) + "\n20\n" + std::to_string(y1) +
           "\n11\n" + std::to_string(x2) + "\n21\n" + std::to_string(y2) + "\n";
}

// A fatal ASSERT cannot be used in a function that returns a value, so a failed parse is recorded
// by EXPECT and an empty scene goes back; the caller's own checks then fail without touching a
// null document.
Scene Draw(const DxfParts& parts) {
    auto doc = Parse(parts);
    EXPECT_NE(doc, nullptr);
    return doc ? SceneOf(*doc) : Scene{};
}

// Turned points pass through sines and cosines, so a coordinate that should be 0 may be off by a
// rounding error; exact comparison would be too strict.
void ExpectNear(Point p, Point q) {
    EXPECT_NEAR(p.x, q.x, 1e-9);
    EXPECT_NEAR(p.y, q.y, 1e-9);
}

std::vector<std::string> Texts(const Scene& scene) {
    std::vector<std::string> texts;
    for (const Text& t : scene.texts) {
        texts.push_back(t.text);
    }
    return texts;
}

TEST(EntitySceneTest, AnInsertPlacesItsBlockScaledTurnedAndNested) {
    // Block A: a line from its base point (1, 0) one unit along x. B inserts A at (0, 0)
    // turned by 90 degrees; the drawing inserts B at (10, 5) scaled by 2.
    const std::string a = Block("A", 1, 0, Line(1, 0, 2, 0));
    const std::string b = Block("B", 0, 0, "0\nINSERT\n8\n0\n2\nA\n10\n0\n20\n0\n50\n90\n");
    // The nested case step by step: A's line (1, 0)-(2, 0) less its base point is (0, 0)-(1, 0),
    // turned by 90 degrees (0, 0)-(0, 1), scaled by 2 (0, 0)-(0, 2), and moved to the insert (10,
    // 5)-(10, 7). In the last case an extrusion of -1 in z flips the x axis, for the insertion
    // point as well as for the line.
    const struct {
        const char* what;
        std::string insert;
        Point from, to;
    } cases[] = {
        {"plain", "0\nINSERT\n8\n0\n2\nA\n10\n10\n20\n5\n", {10, 5}, {11, 5}},
        {"scaled", "0\nINSERT\n8\n0\n2\nA\n10\n10\n20\n5\n41\n2\n42\n3\n", {10, 5}, {12, 5}},
        {"turned", "0\nINSERT\n8\n0\n2\nA\n10\n10\n20\n5\n50\n90\n", {10, 5}, {10, 6}},
        {"nested", "0\nINSERT\n8\n0\n2\nB\n10\n10\n20\n5\n41\n2\n42\n2\n", {10, 5}, {10, 7}},
        {"mirrored by its extrusion",
         "0\nINSERT\n8\n0\n2\nA\n10\n10\n20\n5\n230\n-1\n",
         {-10, 5},
         {-11, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Scene scene = Draw(Drawing({c.insert}, {a, b}));
        const auto strokes = StrokePoints(scene);
        ASSERT_EQ(strokes.size(), 1u);
        ASSERT_EQ(strokes[0].size(), 2u);
        ExpectNear(strokes[0][0], c.from);
        ExpectNear(strokes[0][1], c.to);
    }
}

TEST(EntitySceneTest, ABlockInsertingItselfStopsAtADepth) {
    // Each level of nesting adds one line, so the number of strokes tells how deep the drawing
    // went. The checks below ask for more than one level and fewer than 100, leaving the exact
    // limit free to change.
    const std::string self =
        Block("SELF", 0, 0, Line(0, 0, 1, 0) + "0\nINSERT\n8\n0\n2\nSELF\n10\n1\n20\n0\n");
    const Scene scene = Draw(Drawing({"0\nINSERT\n8\n0\n2\nSELF\n10\n0\n20\n0\n"}, {self}));
    EXPECT_GT(scene.strokes.size(), 1u);
    EXPECT_LT(scene.strokes.size(), 100u);
}

TEST(EntitySceneTest, BlockEntitiesTakeByBlockAndLayerZeroFromTheirInsert) {
    // The four lines differ in where their colour comes from: BYBLOCK (62 is 0), no colour on
    // layer 0, an own colour on BLUE, and a frozen layer. The insert has colour 3 and lies on
    // BLUE, so the second line must turn out blue from the layer and not green from the insert.
    const std::string block = Block("C", 0, 0,
                                    Line(0, 0, 1, 0, "62\n0\n") + Line(0, 1, 1, 1) +
                                        "0\nLINE\n8\nBLUE\n62\n1\n10\n0\n20\n2\n11\n1\n21\n2\n" +
                                        "0\nLINE\n8\nGONE\n10\n0\n20\n3\n11\n1\n21\n3\n");
    const Scene scene = Draw(Drawing({"0\nINSERT\n8\nBLUE\n62\n3\n2\nC\n10\n0\n20\n0\n"}, {block}));
    ASSERT_EQ(scene.strokes.size(), 3u);  // the line on the frozen layer is not drawn
    EXPECT_EQ(scene.strokes[0].colour, (Rgb{0, 255, 0}));  // BYBLOCK: the insert's green
    EXPECT_EQ(scene.strokes[1].colour, (Rgb{0, 0, 255}));  // layer 0: the insert's layer
    EXPECT_EQ(scene.strokes[2].colour, (Rgb{255, 0, 0}));  // its own red
}

TEST(EntitySceneTest, AttributesOfAnInsertAreShownUnlessInvisible) {
    const std::string block = Block("T", 0, 0, Line(0, 0, 1, 0));
    // The ATTRIB entities follow their INSERT in the list up to SEQEND. SceneOf does not draw them
    // by themselves, so the text found here must come from drawing the INSERT. Bit 1 of an
    // ATTRIB's group 70 makes it invisible.
    const Scene scene =
        Draw(Drawing({"0\nINSERT\n8\n0\n66\n1\n2\nT\n10\n0\n20\n0\n",
                      "0\nATTRIB\n8\n0\n10\n5\n20\n5\n40\n2\n1\n21/04/2020\n2\nDATE\n70\n0\n",
                      "0\nATTRIB\n8\n0\n10\n5\n20\n5\n40\n2\n1\nsecret\n2\nHIDDEN\n70\n1\n",
                      "0\nSEQEND\n8\n0\n"},
                     {block}));
    EXPECT_EQ(Texts(scene), std::vector<std::string>{"21/04/2020"});
    EXPECT_EQ(scene.strokes.size(), 1u);
}

TEST(EntitySceneTest, ADimensionWithABlockShowsTheBlock) {
    const std::string block =
        Block("*D1", 0, 0,
              Line(0, 0, 0, 10) + "0\nMTEXT\n8\n0\n10\n5\n20\n11\n40\n2.5\n71\n5\n1\n31.83\n");
    // The origins are 10 apart while the block says 31.83, so the text shows which of the two was
    // used. Measuring would also have added arrows, which the empty fills rule out.
    const Scene scene = Draw(
        Drawing({"0\nDIMENSION\n8\n0\n2\n*D1\n10\n10\n20\n10\n11\n5\n21\n11\n70\n32\n3\nStandard\n"
                 "13\n0\n23\n0\n14\n10\n24\n0\n"},
                {block}));
    EXPECT_EQ(Texts(scene), std::vector<std::string>{"31.83"});
    ASSERT_EQ(scene.strokes.size(), 1u);
    EXPECT_TRUE(scene.fills.empty());
    // Attachment 5 centres the text on its insertion point.
    const Text& text = scene.texts[0];
    EXPECT_NEAR(text.anchor.y, 11.0, 1e-9);
    // The anchor of this text is at its left end, so half the width is added to reach the centre.
    EXPECT_NEAR(text.anchor.x + text.width / 2, 5.0, 1e-9);
}

TEST(EntitySceneTest, ADimensionWithoutABlockMeasuresItsGeometry) {
    // Origins (0, 0) and (10, 10); group 42 says -1 as QCAD writes it.
    const std::string origins = "13\n0\n23\n0\n14\n10\n24\n10\n42\n-1\n3\nStandard\n";
    // The origins differ by (10, 10). Along 30 degrees that projects to 10 * 0.866 + 10 * 0.5 =
    // 13.66, aligned it is 10 * sqrt(2) = 14.14, and along x it is 10. "<>" in group 1 stands for
    // the measured value, while a single blank suppresses the text, marked here by nullptr.
    const struct {
        const char* what;
        std::string groups;
        const char* shown;
    } cases[] = {
        {"rotated at 30 degrees: the projection", "70\n0\n50\n30\n", "13.66"},
        {"aligned: the distance", "70\n1\n", "14.14"},
        {"horizontal", "70\n0\n", "10.00"},
        {"text around the measurement", "70\n0\n1\n%%c<>h7\n",
         "\xC3\x98"
         "10.00h7"},
        {"no text at all", "70\n0\n1\n \n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Scene scene = Draw(
            Drawing({"0\nDIMENSION\n8\n0\n10\n10\n20\n20\n11\n5\n21\n21\n" + c.groups + origins}));
        if (c.shown == nullptr) {
            EXPECT_TRUE(scene.texts.empty());
        } else {
            EXPECT_EQ(Texts(scene), std::vector<std::string>{c.shown});
        }
        // Checked for the blank text too: suppressing the text must leave the arrows and lines in
        // place.
        EXPECT_EQ(scene.fills.size(), 2u);    // its arrows
        EXPECT_EQ(scene.strokes.size(), 3u);  // two extension lines and the dimension line
    }
}

TEST(EntitySceneTest, LinesOfADashedLinetypeAreCut) {
    // A length of 9 holds three repeats of the pattern, hence three dashes of 2 and 6 units of
    // ink.
    const Scene dashed = Draw(Drawing({Line(0, 0, 9, 0, "6\nDASHED\n")}));
    EXPECT_EQ(dashed.strokes.size(), 3u);
    EXPECT_NEAR(InkLength(dashed), 6.0, 1e-9);
    const Scene solid = Draw(Drawing({Line(0, 0, 9, 0)}));
    EXPECT_EQ(solid.strokes.size(), 1u);
}

TEST(EntitySceneTest, TextsAreAlignedAsTheirGroupsSay) {
    // The expected anchor lies at the middle of the text's height, which is 2. A baseline at y = 2
    // gives 3 and one at y = 10 gives 11, while a top at y = 10 gives 9. Where groups 72 or 73 are
    // set, the point in groups 11 and 21 counts instead of the one in 10 and 20.
    const struct {
        const char* what;
        std::string groups;
        TextAlign align;
        Point anchor;
    } cases[] = {
        {"left on the baseline", "", TextAlign::kLeft, {1, 3}},
        {"centred", "72\n1\n11\n20\n21\n10\n", TextAlign::kCentre, {20, 11}},
        {"right, top", "72\n2\n73\n3\n11\n20\n21\n10\n", TextAlign::kRight, {20, 9}},
        {"middle", "72\n4\n11\n20\n21\n10\n", TextAlign::kCentre, {20, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Scene scene =
            Draw(Drawing({"0\nTEXT\n8\n0\n10\n1\n20\n2\n40\n2\n1\n%%c20\n" + c.groups}));
        ASSERT_EQ(scene.texts.size(), 1u);
        // The literal is split because a hex escape takes in all hex digits that follow; "\x9820"
        // in one piece would be a single escape.
        EXPECT_EQ(scene.texts[0].text,
                  "\xC3\x98"
                  "20");
        EXPECT_EQ(scene.texts[0].align, c.align);
        ExpectNear(scene.texts[0].anchor, c.anchor);
        EXPECT_DOUBLE_EQ(scene.texts[0].height, 2.0);
    }
}

TEST(EntitySceneTest, LeadersHatchesSolidsAndPolylines) {
    // One closed polyline boundary of four vertices, a square of side 4, shared by the solid and
    // the patterned hatch so that only the fill differs.
    const std::string square =
        "91\n1\n92\n2\n72\n0\n73\n1\n93\n4\n10\n0\n20\n0\n10\n4\n20\n0\n"
        "10\n4\n20\n4\n10\n0\n20\n4\n97\n0\n";
    const Scene leader = Draw(
        Drawing({"0\nLEADER\n8\n0\n3\nStandard\n71\n1\n76\n2\n10\n0\n20\n0\n10\n10\n20\n0\n"}));
    ASSERT_EQ(leader.fills.size(), 1u);
    ASSERT_EQ(leader.strokes.size(), 1u);
    // The arrow's tip is the first vertex.
    EXPECT_EQ(leader.points[leader.rings[0].first], (Point{0, 0}));
    const Scene solidHatch =
        Draw(Drawing({"0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n71\n0\n" + square + "75\n0\n76\n1\n"}));
    EXPECT_EQ(solidHatch.fills.size(), 1u);
    EXPECT_TRUE(solidHatch.strokes.empty());
    const Scene patterned = Draw(Drawing({"0\nHATCH\n8\n0\n2\nANSI31\n70\n0\n71\n0\n" + square +
                                          "75\n0\n76\n1\n52\n0\n41\n1\n77\n0\n78\n1\n53\n45\n43\n"
                                          "0\n44\n0\n45\n-1\n46\n1\n79\n0\n98\n0\n"}));
    EXPECT_TRUE(patterned.fills.empty());
    EXPECT_GT(patterned.strokes.size(), 4u);
    // A SOLID gives its last two corners crosswise: here (0, 0), (1, 0), (0, 1), (1, 1), not in
    // order around the square.
    const Scene solid =
        Draw(Drawing({"0\nSOLID\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n0\n23\n1\n"}));
    EXPECT_EQ(solid.fills.size(), 1u);
    // A closed LWPOLYLINE with a bulge on its last side: a half circle closes it.
    const Scene polyline =
        Draw(Drawing({"0\nLWPOLYLINE\n8\n0\n90\n2\n70\n1\n10\n0\n20\n0\n10\n2\n20\n0\n42\n1\n"}));
    ASSERT_EQ(polyline.strokes.size(), 1u);
    // Bulge 1 is a half circle; over the 2 units between the vertices its radius is 1 and its
    // length pi. InkLength adds no closing side, so the arc has to be in the point list, and the
    // tolerance is wide because chords are a little shorter than the arc.
    EXPECT_NEAR(InkLength(polyline), 2.0 + M_PI, 1e-3);
}

TEST(EntitySceneTest, GeometryBeyondAnyDrawingIsLeftOutOfTheScene) {
    const std::string block =
        Block("B", 0, 0, Line(0, 0, 1, 0) + "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1e300\n");
    // Both a coordinate that is too large in the file and one that becomes too large through an
    // insert's scale are tried. Dropping works by primitive: block B still shows its line where it
    // is inserted plainly.
    const Scene scene = Draw(Drawing({Line(0, 0, 10, 10), Line(0, 0, 1e13, 0),
                                      "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n41\n1e300\n42\n1e300\n",
                                      "0\nINSERT\n8\n0\n2\nB\n10\n5\n20\n5\n",
                                      "0\nTEXT\n8\n0\n10\n1e200\n20\n0\n40\n2\n1\nfar away\n"},
                                     {block}));
    // The first line, and the line of the plain insert; its circle of radius 1e300 is not.
    ASSERT_EQ(scene.strokes.size(), 2u);
    EXPECT_TRUE(scene.texts.empty());
    // The plain insert's line runs from (5, 5) to (6, 5), inside the first line's box, so anything
    // beyond 0 to 10 would come from geometry that should be gone.
    const Box box = scene.Bounds();
    EXPECT_DOUBLE_EQ(box.maxX, 10.0);
    EXPECT_DOUBLE_EQ(box.minX, 0.0);
    // Goes over all points of the scene, not just those a stroke refers to, so points left behind
    // by a dropped primitive are found too.
    for (const Point& p : scene.points) {
        EXPECT_TRUE(Drawable(p));
    }
}

TEST(EntitySceneTest, AMultiLeaderShowsItsLinesArrowDoglegAndText) {
    const Scene scene =
        Draw(Drawing({"0\nMULTILEADER\n8\n0\n100\nAcDbMLeader\n300\nCONTEXT_DATA{\n40\n1.0\n"
                      "10\n20\n20\n10\n41\n2.5\n140\n1.0\n290\n1\n304\nNOTE\n12\n21\n22\n11\n"
                      "302\nLEADER{\n10\n20\n20\n10\n11\n1\n21\n0\n40\n0.5\n"
                      "304\nLEADER_LINE{\n10\n0\n20\n0\n10\n10\n20\n0\n91\n0\n305\n}\n"
                      "303\n}\n301\n}\n"}));
    EXPECT_EQ(Texts(scene), std::vector<std::string>{"NOTE"});
    const auto strokes = StrokePoints(scene);
    ASSERT_EQ(strokes.size(), 2u);
    // The leader line lists only (0, 0) and (10, 0); the point of its LEADER section, (20, 10), is
    // added as the end. The dogleg goes on from there by its length 0.5 along (1, 0).
    EXPECT_EQ(strokes[0], (std::vector<Point>{{0, 0}, {10, 0}, {20, 10}}));
    EXPECT_EQ(strokes[1], (std::vector<Point>{{20, 10}, {20.5, 10}}));
    ASSERT_EQ(scene.fills.size(), 1u);
    EXPECT_EQ(scene.points[scene.rings[0].first], (Point{0, 0}));
}

TEST(EntitySceneTest, APolyfaceMeshShowsTheVisibleEdgesOfItsFaces) {
    // Four points of a unit square, two triangles sharing the diagonal 1-3, hidden in the
    // second (its edge from point 3 back to 1 is negative there).
    const auto vertex = [](double x, double y) {
        return "0\nVERTEX\n8\n0\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) +
               "\n70\n192\n";
    };
    // Flag 192 marks the records that hold points, 128 alone those that hold faces, whose numbers
    // count from 1. A negative number hides the edge starting at that point: -1, 3, 4 leaves out
    // 1-3 and shows 3-4 and 4-1, which with the three edges of the first face makes five.
    const Scene scene = Draw(Drawing(
        {"0\nPOLYLINE\n8\n0\n66\n1\n70\n64\n71\n4\n72\n2\n", vertex(0, 0), vertex(1, 0),
         vertex(1, 1), vertex(0, 1),
         "0\nVERTEX\n8\n0\n10\n0\n20\n0\n70\n128\n71\n1\n72\n2\n73\n3\n",
         "0\nVERTEX\n8\n0\n10\n0\n20\n0\n70\n128\n71\n-1\n72\n3\n73\n4\n", "0\nSEQEND\n8\n0\n"}));
    // Five edges: the square's four sides and the diagonal once.
    EXPECT_EQ(scene.strokes.size(), 5u);
    EXPECT_NEAR(InkLength(scene), 4.0 + std::sqrt(2.0), 1e-9);
}

TEST(EntitySceneTest, AMeshShowsTheOutlinesOfItsFaces) {
    // Two unit squares side by side over six vertices; the face list breaks off after them.
    const Scene scene =
        Draw(Drawing({"0\nMESH\n8\n0\n100\nAcDbSubDMesh\n71\n2\n72\n0\n91\n0\n92\n6\n"
                      "10\n0\n20\n0\n30\n0\n10\n1\n20\n0\n30\n0\n10\n2\n20\n0\n30\n0\n"
                      "10\n0\n20\n1\n30\n0\n10\n1\n20\n1\n30\n0\n10\n2\n20\n1\n30\n0\n"
                      "93\n12\n90\n4\n90\n0\n90\n1\n90\n4\n90\n3\n90\n4\n90\n1\n90\n2\n90\n5\n"
                      "90\n4\n90\n9\n90\n9\n94\n0\n"}));
    // The list of 12 numbers reads as 4 corners 0 1 4 3, then 4 corners 1 2 5 4, then a face of 9
    // corners with a single number left. That last face must be dropped without reading past the
    // end, and the two before it kept.
    ASSERT_EQ(scene.strokes.size(), 2u);
    for (const Stroke& s : scene.strokes) {
        EXPECT_TRUE(s.closed);
        EXPECT_EQ(s.count, 4u);
    }
    EXPECT_NEAR(InkLength(scene), 2 * 3.0, 1e-9);  // closing sides are not in the point lists
}

TEST(EntitySceneTest, RaysAndConstructionLinesRunOnButCountForNoBox) {
    const Scene scene =
        Draw(Drawing({Line(0, 0, 10, 5), "0\nRAY\n8\n0\n10\n2\n20\n2\n11\n1\n21\n0\n",
                      "0\nXLINE\n8\n0\n10\n3\n20\n3\n11\n0\n21\n1\n"}));
    ASSERT_EQ(scene.strokes.size(), 3u);
    const auto strokes = StrokePoints(scene);
    EXPECT_EQ(strokes[1][0], (Point{2, 2}));  // a ray starts at its base point
    // The far ends are only bounded from below, so how far an endless line is drawn may change.
    EXPECT_GT(strokes[1][1].x, 1e6);
    EXPECT_LT(strokes[2][0].y, -1e6);  // a construction line runs both ways
    EXPECT_GT(strokes[2][1].y, 1e6);
    EXPECT_TRUE(scene.objects[1].endless && scene.objects[2].endless);
    // The ray and the construction line reach past 1e6, yet the box stays that of the plain line;
    // otherwise fitting the view to it would shrink the drawing to nothing.
    const Box box = scene.Bounds();
    EXPECT_DOUBLE_EQ(box.maxX, 10.0);
    EXPECT_DOUBLE_EQ(box.maxY, 5.0);
}

TEST(EntitySceneTest, FeatureControlFramesShowTheirCellsInBoxes) {
    const Scene frame =
        Draw(Drawing({"0\nTOLERANCE\n8\n0\n3\nStandard\n10\n0\n20\n0\n11\n1\n21\n0\n"
                      "1\n{\\Fgdt;j}%%v0.05%%vA\n"}));
    // "%%v" separates the cells, and the letter j in the gdt font stands for the position sign,
    // U+2316. Three cells give three closed boxes of four points.
    EXPECT_EQ(Texts(frame), (std::vector<std::string>{"\xE2\x8C\x96", "0.05", "A"}));
    EXPECT_EQ(frame.strokes.size(), 3u);
    for (const Stroke& s : frame.strokes) {
        EXPECT_TRUE(s.closed);
        EXPECT_EQ(s.count, 4u);
    }
}

}  // namespace
}  // namespace nimbor::render::testing
