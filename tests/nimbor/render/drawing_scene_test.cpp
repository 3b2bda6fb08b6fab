// The scene of a whole drawing: objects drawn from their DXF entities until a library changes
// them, and from the model after.
#include "nimbor/app/logic/drawing_scene.h"

#include <gtest/gtest.h>

#include "host/nimbor_api.h"
#include "nimbor/model/dxf_binding.h"
#include "nimbor/model/session.h"
#include "scene_fixture.h"

namespace nimbor::render::testing {
namespace {

// A dimension of 31.83 (origins 0 and 31.83 on y = 0, line at y = 10) whose block shows
// "31.83" in MTEXT, in a style of two decimals and DIMTFAC 0.5, and a red line.
DxfParts DimensionDrawing() {
    DxfParts parts;
    parts.layers = {"0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"};
    parts.dimstyles = {
        "0\nDIMSTYLE\n105\n20\n2\nStandard\n70\n0\n140\n2.5\n41\n2.5\n"
        "271\n2\n146\n0.5\n"};
    parts.blocks = {
        "0\nBLOCK\n8\n0\n2\n*D1\n70\n1\n10\n0\n20\n0\n"
        "0\nLINE\n8\n0\n10\n0\n20\n10\n11\n31.83\n21\n10\n"
        "0\nMTEXT\n8\n0\n10\n15.9\n20\n11\n40\n2.5\n71\n5\n1\n31.83\n"
        "0\nENDBLK\n8\n0\n"};
    parts.entities = {
        "0\nDIMENSION\n5\n20\n8\n0\n2\n*D1\n10\n31.83\n20\n10\n11\n15.9\n21\n11\n"
        "70\n32\n1\n<>\n3\nStandard\n13\n0\n23\n0\n14\n31.83\n24\n0\n",
        "0\nLINE\n5\n21\n8\n0\n62\n1\n10\n0\n20\n-5\n11\n10\n21\n-5\n"};
    return parts;
}

std::vector<std::string> Texts(const Scene& scene) {
    std::vector<std::string> texts;
    for (const Text& t : scene.texts) {
        texts.push_back(t.text);
    }
    return texts;
}

class DrawingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        drawing = session.OpenDrawing("part.dxf");
        std::string error;
        ASSERT_TRUE(
            model::ParseDxfDrawing(*drawing, DxfText(DimensionDrawing()), "part.dxf", error))
            << error;
        ASSERT_EQ(drawing->Objects().size(), 2u);
    }
    model::Session session;
    std::shared_ptr<model::Drawing> drawing;
};

TEST_F(DrawingSceneTest, ObjectsAreDrawnFromTheirEntitiesWhileUnchanged) {
    const Scene scene = app::BuildScene(*drawing);
    ASSERT_EQ(scene.objects.size(), 2u);
    EXPECT_EQ(Texts(scene), std::vector<std::string>{"31.83"});
    // The block's one line, no arrows: the block is what shows, not the host's own drawing.
    EXPECT_TRUE(scene.fills.empty());
    ASSERT_EQ(scene.strokes.size(), 2u);
    EXPECT_EQ(scene.strokes[1].colour, (Rgb{255, 0, 0}));
}

TEST_F(DrawingSceneTest, ADimensionALibraryChangedIsDrawnByTheHostInItsStyle) {
    model::DimTextLines lines;
    lines.flags = kTextAutoNominal | kTextDeviationsAlt;
    lines.lines = {{model::TextItem{0, "0.1", 0}}, {model::TextItem{0, "-0.2", 0}}};
    ASSERT_TRUE(drawing->SetDimensionText(drawing->Objects()[0].ref, lines));
    const Scene scene = app::BuildScene(*drawing);
    // The measured value at the style's precision, the upper deviation with its sign.
    EXPECT_EQ(Texts(scene), (std::vector<std::string>{"31.83", "+0.1", "-0.2"}));
    ASSERT_EQ(scene.texts.size(), 3u);
    EXPECT_DOUBLE_EQ(scene.texts[0].height, 2.5);
    EXPECT_DOUBLE_EQ(scene.texts[1].height, 1.25);  // DIMTFAC 0.5
    EXPECT_GT(scene.texts[1].anchor.y, scene.texts[2].anchor.y);
    EXPECT_EQ(scene.fills.size(), 2u);  // its arrows
    // The unchanged line is still drawn from its entity, in its own colour.
    EXPECT_EQ(scene.strokes.back().colour, (Rgb{255, 0, 0}));
}

TEST(DrawingSceneModelTest, ObjectsWithoutAFileAreDrawnFromTheirGeometry) {
    model::Session session;
    auto drawing = session.OpenDrawing("new.dxf");
    drawing->AddObject(model::ObjectKind::kSegment, model::SegmentGeometry{{0, 0}, {3, 4}});
    model::LinearDimensionGeometry dim;
    dim.extensionOrigin2 = {12.5, 0};
    dim.dimensionLinePoint = {0, 5};
    dim.textPoint = {6, 6};
    drawing->AddObject(model::ObjectKind::kLinearDimension, dim);
    const Scene scene = app::BuildScene(*drawing);
    ASSERT_EQ(scene.objects.size(), 2u);
    EXPECT_EQ(Texts(scene), std::vector<std::string>{"12.5"});
    ASSERT_EQ(scene.strokes.size(), 4u);
    EXPECT_EQ(scene.strokes[0].object, 0u);
    EXPECT_EQ(model::Distance(scene.points[0], scene.points[1]), 5.0);
}

// Large drawings are drawn in parts at once; joined, every primitive still belongs to its own
// object and its own points.
TEST(DrawingSceneModelTest, ALargeDrawingsSceneKeepsEveryObjectWithItsOwnPoints) {
    model::Session session;
    auto drawing = session.OpenDrawing("large.dxf");
    constexpr int kCount = 90001;
    for (int i = 0; i < kCount; ++i) {
        const double x = i;
        if (i % 3 == 0) {
            drawing->AddObject(model::ObjectKind::kSegment, model::SegmentGeometry{{x, 0}, {x, 1}});
        } else if (i % 3 == 1) {
            drawing->AddObject(model::ObjectKind::kText,
                               model::TextGeometry{{x, 5}, 2.0, 0.0, std::to_string(i)});
        } else {
            model::LinearDimensionGeometry dim;
            dim.extensionOrigin1 = {x, 10};
            dim.extensionOrigin2 = {x + 0.5, 10};
            dim.dimensionLinePoint = {x, 12};
            dim.textPoint = {x + 0.25, 13};
            drawing->AddObject(model::ObjectKind::kLinearDimension, dim);
        }
    }
    const Scene scene = app::BuildScene(*drawing);
    ASSERT_EQ(scene.objects.size(), static_cast<size_t>(kCount));
    for (size_t i = 0; i < scene.objects.size(); ++i) {
        ASSERT_EQ(scene.objects[i].ref, drawing->Objects()[i].ref);
    }
    // Every object's primitives lie within a unit of its own x.
    for (const Stroke& stroke : scene.strokes) {
        for (uint32_t p = 0; p < stroke.count; ++p) {
            ASSERT_NEAR(scene.points[stroke.first + p].x, stroke.object, 1.0) << stroke.object;
        }
    }
    for (const Fill& fill : scene.fills) {
        ASSERT_NEAR(scene.points[scene.rings[fill.firstRing].first].x, fill.object, 1.0);
    }
    size_t texts = 0;
    for (const Text& text : scene.texts) {
        if (text.object % 3 == 1) {
            ASSERT_EQ(text.text, std::to_string(text.object));
            ++texts;
        }
    }
    EXPECT_EQ(texts, static_cast<size_t>(kCount / 3));
}

// Every stroke of object `object` of the scene, as its points.
std::vector<std::vector<model::Point>> StrokesOf(const Scene& scene, uint32_t object) {
    std::vector<std::vector<model::Point>> strokes;
    for (const Stroke& stroke : scene.strokes) {
        if (stroke.object == object) {
            strokes.emplace_back(scene.points.begin() + stroke.first,
                                 scene.points.begin() + stroke.first + stroke.count);
        }
    }
    return strokes;
}

// A large drawing from a file is drawn in many parts by several threads sharing one index of
// its entities; each object is drawn from its own entity (dimensions from their own blocks, in
// blocks and entities far apart in the file), as it is when drawn alone.
TEST(DrawingSceneFileTest, ALargeDrawingsObjectsAreDrawnFromTheirOwnEntities) {
    constexpr int kDimensions = 30000;
    DxfParts parts = DimensionDrawing();
    parts.blocks.clear();
    parts.entities.clear();
    for (int i = 0; i < kDimensions; ++i) {
        const std::string x = std::to_string(i * 40);
        const std::string block = "*D" + std::to_string(i + 1);
        parts.blocks.push_back("0\nBLOCK\n8\n0\n2\n" + block + "\n70\n1\n10\n0\n20\n0\n" +
                               "0\nLINE\n8\n0\n10\n" + x + "\n20\n10\n11\n" + x + "\n21\n" +
                               std::to_string(20 + i % 7) + "\n0\nENDBLK\n8\n0\n");
        parts.entities.push_back("0\nDIMENSION\n8\n0\n2\n" + block + "\n10\n" + x +
                                 "\n20\n10\n11\n" + x + "\n21\n11\n70\n32\n1\n<>\n3\n" +
                                 "Standard\n13\n" + x + "\n23\n0\n14\n" + x + "\n24\n5\n");
        parts.entities.push_back("0\nLINE\n8\n0\n10\n" + x + "\n20\n-" + std::to_string(i % 11) +
                                 "\n11\n" + x + "\n21\n-20\n");
    }
    model::Session session;
    auto drawing = session.OpenDrawing("large.dxf");
    std::string error;
    ASSERT_TRUE(model::ParseDxfDrawing(*drawing, DxfText(parts), "large.dxf", error)) << error;
    ASSERT_EQ(drawing->Objects().size(), static_cast<size_t>(2 * kDimensions));

    const Scene scene = app::BuildScene(*drawing);
    ASSERT_EQ(scene.objects.size(), drawing->Objects().size());
    for (size_t i = 0; i < drawing->Objects().size(); i += 997) {
        SCOPED_TRACE("object " + std::to_string(i));
        const std::vector<std::vector<model::Point>> strokes =
            StrokesOf(scene, static_cast<uint32_t>(i));
        ASSERT_FALSE(strokes.empty());
        const std::vector<std::vector<model::Point>> alone =
            StrokesOf(app::BuildObjectScene(*drawing, i), 0);
        ASSERT_EQ(strokes.size(), alone.size());
        for (size_t k = 0; k < strokes.size(); ++k) {
            ASSERT_EQ(strokes[k].size(), alone[k].size());
            for (size_t p = 0; p < strokes[k].size(); ++p) {
                EXPECT_EQ(strokes[k][p].x, alone[k][p].x);
                EXPECT_EQ(strokes[k][p].y, alone[k][p].y);
            }
        }
    }
}

}  // namespace
}  // namespace nimbor::render::testing
