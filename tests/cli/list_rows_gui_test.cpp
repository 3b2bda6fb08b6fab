// `dimchain calc` shows the rows the library's list shows: the same chain picked, saved and
// recalculated in the host program's script mode with each method and distribution set in the
// settings dialog, and then calculated by the program from the files the session saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

namespace dimchain::testing {
namespace {

struct Setting {
    std::string name;
    std::string dialog;  // the settings dialog's controls: method radio, distribution button
    std::vector<std::string> options;
};

const Setting kSettings[] = {
    {"maxmin", "dialog ok 4003 1", {"--method", "maxmin"}},
    {"normal", "dialog ok 4004 1 4007 1", {"--method", "prob", "--dist", "normal"}},
    {"simpson", "dialog ok 4004 1 4009 1", {"--method", "prob", "--dist", "simpson"}},
    {"uniform", "dialog ok 4004 1 4010 1", {"--method", "prob", "--dist", "uniform"}},
};

struct Drawing {
    std::string path;
    std::vector<std::string> linkPoints;
    std::string closingPoint;
};

// Picks the chain, saves the drawing and the calculation, then writes the list after a
// recalculation with each setting.
std::string SessionScript(const Drawing& drawing) {
    std::string script = "open " + drawing.path + "\nrun\ncommand \"Новый расчет\"\n";
    script += "command \"Добавить звено\"\n";
    for (const std::string& point : drawing.linkPoints) {
        script += "point " + point + "\n";
    }
    script += "end\ncommand \"Замыкающее звено\"\npoint " + drawing.closingPoint + "\nend\n";
    script += "save chain.dxf\nanswer file chain.clc\ncommand \"Сохранить расчет\"\n";
    for (const Setting& setting : kSettings) {
        script += setting.dialog + "\ncommand \"Настройка\"\ncommand \"Пересчитать\"\n";
        script += "write list list-" + setting.name + ".txt\n";
    }
    return script;
}

void ExpectSameRowsAsTheList(const Drawing& drawing) {
    const std::string library = std::string(DIMCHAIN_RUNTIME_DIR) + "/libdimchain.so";
    ScratchDir dir;
    const std::string config = dir.File("config");
    const std::string script = dir.File("session.script");
    WriteFileBytes(script, SessionScript(drawing));
    const ProgramRun session =
        RunProgram(std::string(DIMCHAIN_RUNTIME_DIR) + "/nimbor",
                   {"--library", library, "--script", script}, config, dir.Path().string());
    ASSERT_EQ(session.exitCode, 0) << session.err;
    for (const Setting& setting : kSettings) {
        SCOPED_TRACE(setting.name);
        const auto listed = TabRows(ReadFileBytes(dir.File("list-" + setting.name + ".txt")));
        ASSERT_FALSE(listed.empty());
        std::vector<std::string> args = {"calc", dir.File("chain.dxf"), dir.File("chain.clc")};
        args.insert(args.end(), setting.options.begin(), setting.options.end());
        // The session left the last setting in the user's file; the options decide.
        const ProgramRun run = RunDimchain(args, config, dir.Path().string());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(TabRows(run.out), listed);
    }
    // The settings dialog's probabilistic methods differ from one another, so the comparison
    // above saw each of them.
    EXPECT_NE(ReadFileBytes(dir.File("list-simpson.txt")),
              ReadFileBytes(dir.File("list-normal.txt")));
}

TEST(ListRowsGuiTest, TheSteppedShaftHasTheListsRowsWithEveryMethodAndDistribution) {
    ExpectSameRowsAsTheList({std::string(DIMCHAIN_SOURCE_DIR) + "/samples/stepped_shaft.dxf",
                             {"3 32", "28 32", "43 32", "103 32", "133 32", "153 32"},
                             "3 44"});
}

TEST(ListRowsGuiTest, ADrawingOfAnotherProgramHasTheListsRows) {
    // QCAD's square: its bottom edge, a line, is the one link; the dimension of its top edge
    // closes the chain.
    ExpectSameRowsAsTheList(
        {std::string(DIMCHAIN_SAMPLES_DIR) + "/qcad-30x30mm.dxf", {"35 20"}, "35 61.875"});
}

}  // namespace
}  // namespace dimchain::testing
