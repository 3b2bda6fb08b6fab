/*
 * Prepares a drawing and its calculation on disk for tests that run the command-line program or
 * Python scripts against them. The constructor swaps the fixture's drawing for the stepped-shaft
 * sample, feeds the picks from a queue, and only then saves the drawing and the calculation. The
 * helpers hand the scratch directory to each child process, and Dimchain() adds ConfigHome() for
 * the settings.
 */
#include "tests/cli/shaft_archive.h"

#include <filesystem>

#include "common/tune_settings.h"
#include "files/calc_file_io.h"
#include "host/picking.h"
#include "nimbor/model/dxf_binding.h"
#include "tests/support/file_bytes.h"

namespace dimchain::testing {
namespace {

const std::string kShaft = std::string(DIMCHAIN_SOURCE_DIR) + "/samples/stepped_shaft.dxf";

// Where the demo points at the steps' dimension lines and at the overall length.
const double kStepPoints[][2] = {{3, 32}, {28, 32}, {43, 32}, {103, 32}, {133, 32}, {153, 32}};
const double kOverallPoint[2] = {3, 44};

}  // namespace

ShaftArchiveTest::ShaftArchiveTest()
    : drawingPath(dir.File("shaft.dxf")), calcPath(dir.File("shaft.clc")) {
    context.Session().Close(drawing->Reference());
    std::string error;
    drawing = nimbor::model::OpenDxfDrawing(context.Session(), kShaft, error);
    EXPECT_TRUE(drawing) << error;
    // The points and the end mark are queued before PickLinks starts, in the order in which they
    // are to be used.
    for (const auto& point : kStepPoints) {
        driver.QueuePoint(point[0], point[1]);
    }
    driver.QueueEnd();
    PickLinks(calc, 0);
    driver.QueuePoint(kOverallPoint[0], kOverallPoint[1]);
    driver.QueueEnd();
    PickLinks(calc, 1);
    // Six step points and one overall point make 7 links.
    EXPECT_EQ(calc.links.Size(), 7u);
    EXPECT_TRUE(nimbor::model::SaveDxfDrawing(*drawing, drawingPath, error)) << error;
    EXPECT_TRUE(SaveToFile(calc, calcPath));
    std::filesystem::create_directories(ConfigHome());
}

ProgramRun ShaftArchiveTest::Dimchain(const std::vector<std::string>& args) const {
    return RunDimchain(args, ConfigHome(), dir.Path().string());
}

void ShaftArchiveTest::EditWithEzdxf(const std::vector<std::string>& args) const {
    const ProgramRun run = RunPython("ezdxf_dims.py", args, dir.Path().string());
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
}

void ShaftArchiveTest::WriteUserSettings(const CTuneSettings& settings) const {
    const std::string folder = ConfigHome() + "/nimbor";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(settings.Save(SettingsFilePath(folder)));
}

void ShaftArchiveTest::ExpectValidJson(const std::string& json) const {
    // The script takes file paths, so the text goes through out.json first.
    const std::string path = Path("out.json");
    WriteFileBytes(path, json);
    const ProgramRun check = RunPython(
        "check_json.py", {std::string(DIMCHAIN_SOURCE_DIR) + "/docs/dimchain.schema.json", path},
        dir.Path().string());
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err << json;
}

}  // namespace dimchain::testing
