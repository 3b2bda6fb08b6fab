// Every shared sample drawing as the host's canvas shows it, beside ezdxf's rendering of it, in
// build/<preset>/artefacts/ for a person to compare entity for entity and number for number.
// The test checks what a picture can show without a person: that the canvas draws the drawing
// in its colours on white.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host_session.h"
#include "png_colours.h"

namespace nimbor::app::testing {
namespace {

const std::string kArtefacts = std::string(DIMCHAIN_RUNTIME_DIR) + "/../artefacts";

struct SampleColours {
    const char* name;
    // Colours of exactly this value that must cover more than `pixels` pixels of the canvas.
    std::vector<std::array<unsigned char, 3>> colours;
    long pixels;
};

int Shell(const std::string& command) {
    return std::system(command.c_str());
}

TEST(SideBySideTest, EverySampleIsDrawnInItsColoursBesideItsReferenceRendering) {
    ASSERT_EQ(Shell("/usr/bin/python3 -c 'import ezdxf, matplotlib' 2>/dev/null"), 0)
        << "apt-get install -y python3-ezdxf python3-matplotlib";
    std::filesystem::create_directories(kArtefacts);
    const std::string composer =
        std::string(DIMCHAIN_SOURCE_DIR) + "/tests/nimbor/app/side_by_side.py";
    const SampleColours cases[] = {
        // Black contours, the green hatch, the red centre lines.
        {"qcad-example01", {{0, 0, 0}, {0, 255, 0}, {255, 0, 0}}, 200},
        {"qcad-30x30mm", {{0, 0, 0}}, 200},
        {"dxflib-dimension", {{255, 0, 0}}, 100},  // layer 0 is red there
        {"librecad-dim_sample", {{0, 0, 0}}, 500},
        // Magenta frame, green texts, blue marks and the dark red of colour 16.
        {"ezdxf-duplicate_handles", {{255, 0, 255}, {0, 255, 0}, {0, 0, 255}, {76, 0, 0}}, 100},
        {"ezdxf-uncommon", {{0, 0, 0}}, 500},
        {"ezdxf-dimension_in_block", {{0, 0, 0}}, 200},
    };
    HostSession session;
    for (const SampleColours& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sample = std::string(DIMCHAIN_SAMPLES_DIR) + "/" + c.name + ".dxf";
        const std::string canvas = kArtefacts + "/" + c.name + "-canvas.png";
        const std::string reference = kArtefacts + "/" + c.name + "-ezdxf.png";
        const std::string both = kArtefacts + "/" + c.name + "-side-by-side.png";
        const HostRun run =
            session.RunScript("open " + sample + "\nwrite screenshot " + canvas + " canvas\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const PngFacts facts = ReadPng(canvas);
        ASSERT_TRUE(facts.ok);
        const long area = static_cast<long>(facts.width) * facts.height;
        // A white background, as paper.
        EXPECT_GT(CountPixels(canvas, 255, 255, 255), area / 2);
        for (const auto& colour : c.colours) {
            EXPECT_GT(CountPixels(canvas, colour[0], colour[1], colour[2]), c.pixels)
                << int(colour[0]) << "," << int(colour[1]) << "," << int(colour[2]);
        }
        ASSERT_EQ(Shell("/usr/bin/python3 -m ezdxf draw -o '" + reference + "' '" + sample +
                        "' >/dev/null 2>&1"),
                  0);
        ASSERT_EQ(Shell("/usr/bin/python3 '" + composer + "' '" + canvas + "' '" + reference +
                        "' '" + both + "' '" + c.name + "'"),
                  0);
        EXPECT_TRUE(ReadPng(both).ok);
    }
}

}  // namespace
}  // namespace nimbor::app::testing
