// A whole session on a drawing made by another program (QCAD's 30 × 30 mm square in the shared
// samples), from opening it to the saved files, compared with what they must hold: the list, the
// report (its date masked), the calculation file (its keys masked) and the drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host_session.h"

namespace nimbor::app::testing {
namespace {

const std::string kSample = std::string(DIMCHAIN_SAMPLES_DIR) + "/qcad-30x30mm.dxf";

// The square's bottom edge (a LINE from (20, 20) to (50, 20)) is the one link; the dimension of
// its top edge (from (20, 50) to (50, 50), its text at (35, 61.875)) is the closing link.
const char* const kScript = R"(open $SAMPLE
run
command "Новый расчет"
command "Добавить звено"
point 35 20
end
command "Замыкающее звено"
point 35 61.875
end
command "Пересчитать"
write list list.txt
command "Отчет"
write report report.txt
select 0
command "Изменить в документ"
save square-result.dxf
answer file square.clc
command "Сохранить расчет"
)";

std::string Masked(std::string text, const std::regex& pattern, const std::string& mask) {
    return std::regex_replace(text, pattern, mask);
}

// The lines of a `nimbor info` listing that describe objects, without their references (the tags
// take references of their own), and the lines of its attributes.
std::vector<std::string> ObjectLines(const std::string& listing) {
    std::vector<std::string> lines;
    std::istringstream in(listing);
    std::string line;
    std::getline(in, line);  // the document
    while (std::getline(in, line)) {
        if (line.rfind("  attribute", 0) != 0) {
            lines.push_back(line.substr(line.find(' ') + 1));
        }
    }
    return lines;
}

std::string AttributeLines(const std::string& listing) {
    std::string lines;
    std::istringstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("  attribute", 0) == 0) {
            const size_t type = line.find(" type");
            lines += "attribute" + line.substr(type) + "\n";
        }
    }
    return lines;
}

const std::regex kKey("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
const std::regex kDate("[ 0-9]{2}\\.[ 0-9]{2}\\.[0-9]{4}");

TEST(SampleSessionTest, ChainOnAForeignDrawingEndsInTheExpectedFiles) {
    const std::string library = std::string(DIMCHAIN_RUNTIME_DIR) + "/libdimchain.so";
    if (!std::ifstream(library).good()) {
        GTEST_SKIP() << "this build has no " << library;
    }
    HostSession session;
    setenv("SAMPLE", kSample.c_str(), 1);
    const std::string script = session.WriteFile("session.script", kScript);
    const HostRun run = session.Run({"--library", library, "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The closing link is the length of the line, 30, with the default field H14 of the line:
    // +0.520 / 0 at 30 mm.
    EXPECT_EQ(TabRows(session.ReadFile("list.txt")),
              (std::vector<std::vector<std::string>>{
                  {"A2", "30.000", "", "0.520", "0.000", "0.520", "+"},
                  {"A1", "30.000", "H14", "0.520", "0.000", "0.520", "+"}}));

    // The report as its window shows it, to its final line break.
    const std::string rule(60, '-');
    EXPECT_EQ(Masked(session.ReadFile("report.txt"), kDate, "DD.MM.YYYY"),
              rule + "\nДата       DD.MM.YYYY\n" + rule +
                  "\nРасчет размерной цепи (qcad-30x30mm.dxf)\n" + rule +
                  "\n\nМетод расчета:\tМаксимума/Минимума\n\n" + rule +
                  "\nРазмерная цепь:\n"
                  "A1: Тип + \tНоминал = 30.000\t\tКвалитет  H14\tes = 0.520\t\tei = 0.000\n\n" +
                  rule +
                  "\nЗамыкающее звено:\n"
                  "A2: Номинал = 30.000\t\tes = 0.520\t\tei = 0.000\n");

    // The keys are new UUIDs, so the order of the two lines (the keys' store order) varies.
    const std::string calcFile = Masked(session.ReadFile("square.clc"), kKey, "KEY");
    const std::string a1 = "KEY=A1, #, #, #, #\n", a2 = "KEY=A2, #, #, #, #\n";
    const std::string tail = "[ENCLOSER]\n_=KEY\n[OTHER]\nLAST_INDEX=0\n";
    EXPECT_TRUE(calcFile == "[CHAIN]\n" + a1 + a2 + tail ||
                calcFile == "[CHAIN]\n" + a2 + a1 + tail)
        << calcFile;

    // The dimension now carries the closing link's values and the two objects their tags; every
    // other object is as it was.
    const HostRun after = session.Run({"info", session.PathOf("square-result.dxf")});
    const HostRun before = session.Run({"info", kSample});
    ASSERT_EQ(after.exitCode, 0) << after.err;
    std::vector<std::string> expected = ObjectLines(before.out);
    for (std::string& line : expected) {
        if (line.find("horizontal") != std::string::npos) {
            const std::string was = "flags 0x1 lines []";
            line.replace(line.find(was), was.size(),
                         "flags 0x120 lines [\"30\" | \"0.520\" | \"0.000\"]");
        }
    }
    EXPECT_EQ(ObjectLines(after.out), expected) << after.out;
    EXPECT_EQ(std::regex_replace(AttributeLines(after.out), kKey, "KEY"),
              "attribute type 146442232483 [\"KEY\"]\nattribute type 146442232483 [\"KEY\"]\n");
}

TEST(SampleSessionTest, ACalculationOpenedFromItsFileIsInTheListBeforeTheNextStep) {
    const std::string library = std::string(DIMCHAIN_RUNTIME_DIR) + "/libdimchain.so";
    if (!std::ifstream(library).good()) {
        GTEST_SKIP() << "this build has no " << library;
    }
    // Each round calculates (the list shows results), then opens the saved file again: the
    // list written right after must be the file's, not yet calculated. The file chooser's
    // timing varies, so the rounds are many.
    constexpr int kRounds = 20;
    std::string script = kScript;
    for (int round = 0; round < kRounds; ++round) {
        script +=
            "command \"Пересчитать\"\nanswer file square.clc\n"
            "command \"Открыть расчет\"\nwrite list reopened" +
            std::to_string(round) + ".txt\n";
    }
    HostSession session;
    setenv("SAMPLE", kSample.c_str(), 1);
    const HostRun run = session.Run(
        {"--library", library, "--script", session.WriteFile("session.script", script)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        auto rows = TabRows(session.ReadFile("reopened" + std::to_string(round) + ".txt"));
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                            {"A1", "30.000", "H14", "0.520", "0.000", "0.520", "?"},
                            {"A2", "*", "*", "*", "*", "*", "?"}}));
    }
}

TEST(SampleSessionTest, APictureOfTheListShowsItAsThePreviousStepLeftIt) {
    const std::string library = std::string(DIMCHAIN_RUNTIME_DIR) + "/libdimchain.so";
    if (!std::ifstream(library).good()) {
        GTEST_SKIP() << "this build has no " << library;
    }
    // The report window lies over the list; the deleted row must be gone from the picture taken
    // right after, which must not change once the program has had time to repaint.
    const std::string script = std::string(kScript) +
                               "select 0\nwrite screenshot before.png dimchain_list\n"
                               "command \"Удалить звено\"\nwrite screenshot now.png dimchain_list\n"
                               "zoom fit\nzoom fit\nwrite screenshot later.png dimchain_list\n"
                               "write list after.txt\n";
    HostSession session;
    setenv("SAMPLE", kSample.c_str(), 1);
    const HostRun run = session.Run(
        {"--library", library, "--script", session.WriteFile("session.script", script)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(TabRows(session.ReadFile("after.txt")).size(), 1u);
    const std::string now = session.ReadFile("now.png");
    ASSERT_FALSE(now.empty());
    EXPECT_NE(now, session.ReadFile("before.png")) << "the picture still shows the deleted row";
    EXPECT_EQ(now, session.ReadFile("later.png"));
}

}  // namespace
}  // namespace nimbor::app::testing
