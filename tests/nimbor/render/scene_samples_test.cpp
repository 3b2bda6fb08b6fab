// Scenes of the shared sample drawings: what each shows, entity for entity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "nimbor/app/logic/drawing_scene.h"
#include "nimbor/model/dxf_binding.h"
#include "nimbor/model/session.h"
#include "scene_fixture.h"

namespace nimbor::render::testing {
namespace {

std::string Sample(const std::string& name) {
    return std::string(DIMCHAIN_SAMPLES_DIR) + "/" + name;
}

Scene SampleScene(const std::string& name) {
    model::Session session;
    std::string error;
    auto drawing = model::OpenDxfDrawing(session, Sample(name), error);
    EXPECT_NE(drawing, nullptr) << error;
    return drawing ? app::BuildScene(*drawing) : Scene{};
}

std::multiset<std::string> TextsOf(const Scene& scene) {
    std::multiset<std::string> texts;
    for (const Text& t : scene.texts) {
        texts.insert(t.text);
    }
    return texts;
}

size_t StrokesIn(const Scene& scene, Rgb colour) {
    return static_cast<size_t>(std::count_if(scene.strokes.begin(), scene.strokes.end(),
                                             [&](const Stroke& s) { return s.colour == colour; }));
}

// The numbers and texts each sample shows in the reference rendering and in the program that
// made it, read off those pictures.
TEST(SceneSamplesTest, EverySampleShowsTheNumbersItsAuthorSaw) {
    const struct {
        const char* file;
        std::vector<std::string> texts;
    } cases[] = {
        {"qcad-example01.dxf",
         {"75", "0", "-0.05", "42.43",
          "31.83\xC2\xB1"
          "0.1",
          "\xC3\x98"
          "73.64",
          "\xC3\x98"
          "97.66 h11",
          "\xC3\x98"
          "70",
          "38.3", "+0.2", "10 P9", "0.05", "A", "(18)", "45\xC2\xB0", "16", "37", "1.5x45\xC2\xB0",
          "N6"}},
        {"librecad-dim_sample.dxf",
         {"11,45", "9,05", "57,63", "5,98", "15", "55,97", "19,79", "42,43", "45\xC2\xB0", "30,08",
          "225\xC2\xB0", "20", "3,92", "30", "16,48", "7,21", "7,55", "0", "74,34"}},
        // No dimension blocks: the host draws them, with the length measured from the points
        // rather than the -1 QCAD writes into group 42.
        {"qcad-30x30mm.dxf", {"30"}},
        {"dxflib-dimension.dxf", {"20"}},
        {"ezdxf-dimension_in_block.dxf", {"10"}},
        {"ezdxf-duplicate_handles.dxf",
         {"0.99056", "314.159", "157.0795", "67.0795", "90", "150", "50", "R 25",
          "RECTIF /  H,480/36/14", "CIBLES X=325.9924 Y=173.5"}},
        {"ezdxf-uncommon.dxf",
         {"SPLINE", "LINE1", "LINE2", "LINE3", "21/04/2020", "BLOCK WITH", "ATTRIBUTES",
          "POLYLINE WITH BULGE", "90\xC2\xB0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::multiset<std::string> shown = TextsOf(SampleScene(c.file));
        for (const std::string& text : c.texts) {
            EXPECT_TRUE(shown.count(text) > 0) << text;
        }
        EXPECT_EQ(shown.count("-1"), 0u);
    }
}

TEST(SceneSamplesTest, MultiLeadersShowTheirTexts) {
    // The cell's title and the texts of its two MULTILEADERs.
    EXPECT_EQ(TextsOf(SampleScene("ezdxf-uncommon.dxf")).count("LEADER"), 3u);
}

TEST(SceneSamplesTest, HatchesFillsAndLinetypesOfTheStepppedShaft) {
    const Scene scene = SampleScene("qcad-example01.dxf");
    // The ANSI31 hatch on the green layer "hatch": many short pattern lines.
    EXPECT_GT(StrokesIn(scene, Rgb{0, 255, 0}), 40u);
    // The centre lines on the red DASHDOT layer "axes" (five lines and an insert of a cross):
    // cut into dashes and dots, so many more strokes than the file has lines there.
    EXPECT_GT(StrokesIn(scene, Rgb{255, 0, 0}), 5u * 4u);
    // Arrows of the dimension blocks (SOLIDs) and the solid hatch of the datum triangle.
    EXPECT_GE(scene.fills.size(), 26u);
    // Nothing of the frozen layer "construction" (yellow).
    EXPECT_EQ(StrokesIn(scene, Rgb{255, 255, 0}), 0u);
}

TEST(SceneSamplesTest, EveryObjectOfEverySampleIsInTheScene) {
    for (const char* file : {"qcad-example01.dxf", "librecad-dim_sample.dxf", "qcad-30x30mm.dxf",
                             "dxflib-dimension.dxf", "ezdxf-dimension_in_block.dxf",
                             "ezdxf-duplicate_handles.dxf", "ezdxf-uncommon.dxf"}) {
        SCOPED_TRACE(file);
        model::Session session;
        std::string error;
        auto drawing = model::OpenDxfDrawing(session, Sample(file), error);
        ASSERT_NE(drawing, nullptr) << error;
        const Scene scene = app::BuildScene(*drawing);
        ASSERT_EQ(scene.objects.size(), drawing->Objects().size());
        for (size_t i = 0; i < scene.objects.size(); ++i) {
            EXPECT_EQ(scene.objects[i].ref, drawing->Objects()[i].ref);
        }
        const Box box = scene.Bounds();
        EXPECT_FALSE(box.empty);
        for (const Point& p : scene.points) {
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
}

}  // namespace
}  // namespace nimbor::render::testing
