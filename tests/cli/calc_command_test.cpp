// `dimchain calc` and `report` run as a user runs them, on a drawing with its saved calculation:
// the list's rows and the closing link by both methods, a drawing changed or with a dimension
// deleted after the calculation was saved, damaged files, the written drawing read back by ezdxf
// and the JSON output checked against its schema.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/tune_settings.h"
#include "engine/messages.h"
#include "host/host_messages.h"
#include "tests/cli/shaft_archive.h"
#include "tests/support/file_bytes.h"

namespace dimchain::testing {
namespace {

using ::testing::HasSubstr;
using Rows = std::vector<std::vector<std::string>>;

// The steps of the shaft as the list shows them (by name, descending); the closing link A7 first.
Rows StepRows() {
    // Columns are name, nominal, tolerance field, upper deviation, lower deviation, tolerance and
    // sign. The tolerance is upper minus lower, so A2 has 0.100 - (-0.050) = 0.150. The expected
    // closing links below rest on these figures: the nominals add up to 200, the upper deviations
    // to 0.321, the lower ones to -0.353 and the tolerances to 0.674. A changed step here changes
    // those too.
    return {{"A6", "50.000", "", "0.000", "-0.100", "0.100", "+"},
            {"A5", "20.000", "H7", "0.021", "0.000", "0.021", "+"},
            {"A4", "30.000", "", "0.200", "0.000", "0.200", "+"},
            {"A3", "60.000", "h11", "0.000", "-0.190", "0.190", "+"},
            {"A2", "15.000", "", "0.100", "-0.050", "0.150", "+"},
            {"A1", "25.000", "h6", "0.000", "-0.013", "0.013", "+"}};
}

// The closing row goes in front because the comparison with the program's rows is ordered.
Rows WithClosing(const std::vector<std::string>& closing) {
    Rows rows = {closing};
    for (const auto& row : StepRows()) {
        rows.push_back(row);
    }
    return rows;
}

// Repeated lines are kept, so two texts match only if each line occurs equally often in both. A
// missing newline at the very end makes no difference, since getline gives the last line either
// way.
std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The number that follows the first `member` of a JSON text.
double JsonNumberAfter(const std::string& json, const std::string& member) {
    // Only the first occurrence counts, so the caller has to pick a member whose first appearance
    // is followed directly by a number. strtod gives 0 for anything else, a quoted text included.
    const size_t at = json.find(member);
    EXPECT_NE(at, std::string::npos) << member;
    // EXPECT_NE records the failure but lets the function go on, so a member that was not found
    // must not reach the pointer arithmetic with npos.
    return at == std::string::npos ? 0.0 : std::strtod(json.c_str() + at + member.size(), nullptr);
}

// Adds a shorthand for `calc` on the fixture's own drawing and saved calculation. Tests that need
// another command or other files call Dimchain directly.
class CalcCommandTest : public ShaftArchiveTest {
public:
    ProgramRun Calc(std::vector<std::string> options = {}) const {
        std::vector<std::string> args = {"calc", drawingPath, calcPath};
        args.insert(args.end(), options.begin(), options.end());
        return Dimchain(args);
    }
};

TEST_F(CalcCommandTest, PrintsTheListsRowsAndTheClosingLinkByEitherMethod) {
    // The probabilistic rows come from ΣT² = 0.10921, whose root is 0.3305. For the normal
    // distribution λ is 1/3, so t = 3 leaves a tolerance of 0.330, and half of it on each side of
    // -0.016 gives 0.149 and -0.181. With t = 2 the tolerance is 0.220, which gives 0.094 and
    // -0.126.
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> closingRow;
        std::string closingLine;
    };
    // Maximum/minimum: the sums of the deviations; probabilistic: a tolerance t·√(λ²·ΣT²) about
    // the same middle (-0.016), so a risk of 4.6 % (t = 2) makes it two thirds of 0.27 % (t = 3),
    // and Simpson's and the uniform distribution widen it by √(9/6) and √3.
    const Case cases[] = {
        {{"--method", "maxmin"},
         {"A7", "200.000", "", "0.321", "-0.353", "0.674", "+"},
         "A7: Номинал = 200.000\t\tes = 0.321\t\tei = -0.353"},
        {{"--method", "prob", "--dist", "normal", "--risk", "0.27"},
         {"A7", "200.000", "", "0.149", "-0.181", "0.330", "+"},
         "A7: Номинал = 200.000\t\tes = 0.149\t\tei = -0.181"},
        {{"--method", "prob", "--dist", "normal", "--risk", "4.6"},
         {"A7", "200.000", "", "0.094", "-0.126", "0.220", "+"},
         "A7: Номинал = 200.000\t\tes = 0.094\t\tei = -0.126"},
        {{"--method", "prob", "--dist", "simpson", "--risk", "0.27"},
         {"A7", "200.000", "", "0.186", "-0.218", "0.405", "+"},
         "A7: Номинал = 200.000\t\tes = 0.186\t\tei = -0.218"},
        {{"--method", "prob", "--dist", "uniform", "--risk", "0.27"},
         {"A7", "200.000", "", "0.270", "-0.302", "0.572", "+"},
         "A7: Номинал = 200.000\t\tes = 0.270\t\tei = -0.302"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const ProgramRun run = Calc(c.options);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_THAT(run.out,
                    ::testing::StartsWith(
                        "Наименование\tНом.Значение\tКвалитет\tES(es)\tEI(ei)\tДопуск\t+/-\n"));
        // Comparing the whole list checks the number and the order of the rows together with their
        // cells, and that the method changes nothing but the closing link.
        EXPECT_EQ(TabRows(run.out), WithClosing(c.closingRow));
        EXPECT_THAT(run.out, ::testing::EndsWith("\n\nЗамыкающее звено:\n" + c.closingLine + "\n"));
    }
}

TEST_F(CalcCommandTest, TheUsersSettingsAreTheDefaultsAndTheCommandLineGoesOverThem) {
    CTuneSettings settings;
    settings.Load("");
    // 1 selects the probabilistic method, as the expected row shows: 0.3305 is the root of ΣT²,
    // not the plain sum 0.674.
    settings.nMeth = 1;
    settings._csRound = 4;
    WriteUserSettings(settings);
    // No options are given, so both the method and the four decimals must come from the settings
    // file. Half of 0.33047 about -0.016 gives 0.1492 and -0.1812.
    EXPECT_EQ(TabRows(Calc().out)[0],
              (std::vector<std::string>{"A7", "200.0000", "", "0.1492", "-0.1812", "0.3305", "+"}));
    // Both stored choices are overridden at once: the sums return, and 0.321, -0.353 and 0.674 are
    // shown with two decimals.
    EXPECT_EQ(TabRows(Calc({"--method", "maxmin", "--decimals", "2"}).out)[0],
              (std::vector<std::string>{"A7", "200.00", "", "0.32", "-0.35", "0.67", "+"}));
    // Nothing of the settings file is changed by a run.
    const std::string file = ConfigHome() + "/nimbor/DimChain.cfg";
    // Read after the earlier runs, so the comparison covers just the next one, whose method
    // differs from the stored one and would show up if it were saved.
    const std::string before = ReadFileBytes(file);
    Calc({"--method", "maxmin"});
    EXPECT_EQ(ReadFileBytes(file), before);
}

TEST_F(CalcCommandTest, ADrawingChangedAfterTheCalculationWasSavedGivesTheNewClosingLink) {
    // The last step's lower deviation, -0.1 in its text, becomes -0.3.
    EditWithEzdxf({"text", drawingPath, drawingPath, "150", "200", "<>\\S0^-0.3;"});
    const ProgramRun run = Calc({"--method", "maxmin"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Only A6 changed, its lower deviation falling by 0.2. The closing link's lower deviation
    // follows from -0.353 to -0.553 and its tolerance grows from 0.674 to 0.874, while the upper
    // deviation stays.
    const Rows rows = TabRows(run.out);
    // Has to stop the test on failure, because the rows are indexed next.
    ASSERT_EQ(rows.size(), 7u) << run.out;
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"A7", "200.000", "", "0.321", "-0.553", "0.874", "+"}));
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"A6", "50.000", "", "0.000", "-0.300", "0.300", "+"}));
}

TEST_F(CalcCommandTest, ADeletedDimensionLeavesItsLinkNotValidAndTheStatusSaysWhy) {
    // The two coordinates pick the dimension by its ends along the shaft: 25 to 40 is the 15 mm
    // step A2, and 0 to 200 is the overall dimension A7. One case loses a step, the other the
    // closing link, and each has a status of its own.
    struct Case {
        std::string x1, x2;  // the dimension deleted
        std::string name;
        std::string status;
        std::string libraryMessage;
    };
    const Case cases[] = {
        {"25", "40", "A2", "chain_not_closed", msg::kChainNotClosed},
        {"0", "200", "A7", "closing_link_unusable", msg::kClosingLinkUnusable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case deletes from the untouched drawing into a file of its own, so the second case
        // does not start with the first one's dimension already gone.
        const std::string edited = Path("edited-" + c.name + ".dxf");
        EditWithEzdxf({"delete", drawingPath, edited, c.x1, c.x2});
        const ProgramRun run = Dimchain({"calc", edited, calcPath, "--format", "json"});
        // Status 2 means the files were read but the chain could not be calculated. Status 1 is
        // for files and command lines that are refused, and 3 for a tolerance field that is not
        // resolved.
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_THAT(run.err, HasSubstr("Нет в чертеже объектов звеньев:\n" + c.name));
        EXPECT_THAT(run.err, HasSubstr(c.libraryMessage));
        EXPECT_THAT(run.out, HasSubstr("\"status\": \"" + c.status + "\""));
        EXPECT_THAT(run.out, HasSubstr("\"missingLinks\": [\"" + c.name + "\"]"));
        // The link keeps its row and its name, with stars for the values and a question mark for
        // the sign, so the reader sees which link was lost.
        EXPECT_THAT(run.out, HasSubstr("\"name\": \"" + c.name +
                                       "\", \"closing\": " + (c.name == "A7" ? "true" : "false") +
                                       ", \"valid\": false, \"cells\": [\"" + c.name +
                                       "\", \"*\", \"*\", \"*\", \"*\", \"*\", \"?\"]"));
        // With no result the closing object is null even when the closing link's own dimension is
        // still there, as in the A2 case.
        EXPECT_THAT(run.out, HasSubstr("\"closing\": null"));
        ExpectValidJson(run.out);
        // Nothing is written for a chain that was not calculated.
        const ProgramRun write = Dimchain({"calc", edited, calcPath, "--write", Path("never.dxf")});
        EXPECT_EQ(write.exitCode, 2);
        // Opening a file that does not exist leaves the stream failed, so good() is false only if
        // nothing was created under that name.
        EXPECT_FALSE(std::ifstream(Path("never.dxf")).good());
    }
}

TEST_F(CalcCommandTest, AToleranceFieldTheHostCannotResolveRefusesTheCalculation) {
    // The dimension from 0 to 25 is A1. Its text now names two fields, H7/g6, where a link takes
    // one.
    EditWithEzdxf({"text", drawingPath, drawingPath, "0", "25", "<>H7/g6"});
    const ProgramRun run = Calc({"--format", "json"});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_THAT(run.err, HasSubstr(std::string(msg::kFieldUnresolved) + "A1"));
    EXPECT_THAT(run.out, HasSubstr("\"status\": \"field_unresolved\""));
    EXPECT_THAT(run.out, HasSubstr("\"faultLinks\": [\"A1\"]"));
    ExpectValidJson(run.out);
}

TEST_F(CalcCommandTest, AnUnreadableOrDamagedFileIsExitStatusOneWithItsMessage) {
    const std::string original = ReadFileBytes(calcPath);
    // The searched text is 14 characters long, the same 14 that both replacements below take out.
    // Change the text and the counts together.
    const size_t line = original.find("A3, #, #, #, #");
    ASSERT_NE(line, std::string::npos) << original;
    std::string threeFields = original;
    threeFields.replace(line, 14, "A3, #, #");
    std::string infinite = original;
    // C's number parsing accepts `inf`, so a file with it can pass as well formed unless the value
    // itself is checked.
    infinite.replace(line, 14, "A3, inf, #, #, #");
    struct Case {
        std::string name;
        std::string calcBytes;  // empty: no file at all
        std::string message;
    };
    // The UTF-16 bytes are given with their length, 6, because a string built from the bare
    // literal would end at its first zero byte.
    const Case cases[] = {
        {"three fields", threeFields, msg::kCalcFileDamaged},
        {"an infinite nominal", infinite, msg::kCalcFileDamaged},
        {"UTF-16", std::string("\xff\xfe[\0C\0", 6), msg::kCalcFileNotText},
        {"missing", "", msg::kCalcFileUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("case.clc");
        // All cases share one path, so the file of the case before has to go first. Otherwise the
        // "missing" case would find the UTF-16 file.
        std::remove(path.c_str());
        if (!c.calcBytes.empty()) {
            WriteFileBytes(path, c.calcBytes);
        }
        const ProgramRun run = Dimchain({"calc", drawingPath, path});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, HasSubstr(c.message + path));
        EXPECT_EQ(run.out, "");
    }
    // A drawing that cannot be read: the reader's message.
    WriteFileBytes(Path("broken.dxf"), "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n");
    // The file breaks off inside its HEADER section, with neither ENDSEC nor EOF after the
    // version.
    const ProgramRun broken = Dimchain({"calc", Path("broken.dxf"), calcPath});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_THAT(broken.err, HasSubstr("broken.dxf"));
    EXPECT_EQ(broken.out, "");
}

TEST_F(CalcCommandTest, WriteRewritesEveryDimensionIntoANewDrawingThatEzdxfReads) {
    const std::string input = ReadFileBytes(drawingPath);
    const std::string output = Path("shaft-calculated.dxf");
    const ProgramRun run = Calc({"--method", "maxmin", "--write", output});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(drawingPath), input) << "the input drawing was written";
    const ProgramRun shown = RunPython("ezdxf_dims.py", {"show", output}, dir.Path().string());
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // The added newline lets the search match the first line too. It also shifts the text by one,
    // so the position of the newline found there is the position of the line's own first character
    // in shown.out.
    const size_t overall = ("\n" + shown.out).find("\n0 200\t");
    ASSERT_NE(overall, std::string::npos) << shown.out;
    const std::string overallText =
        shown.out.substr(overall, shown.out.find('\n', overall) - overall);
    EXPECT_THAT(overallText, HasSubstr("0.321"));
    EXPECT_THAT(overallText, HasSubstr("-0.353"));
    // The written drawing holds the same chain: the calculation opens on it with the same rows.
    const ProgramRun again = Dimchain({"calc", output, calcPath, "--method", "maxmin"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // The second run reads its values from the rewritten dimension texts, so equal rows show that
    // writing lost no nominal, field or deviation.
    EXPECT_EQ(TabRows(again.out), TabRows(run.out));
}

TEST_F(CalcCommandTest, SaveWritesTheCalculationAndNoInputIsWrittenOverByAnotherKind) {
    const std::string saved = Path("copy.clc");
    const ProgramRun run = Calc({"--save", saved});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The same lines; keys of one store bucket come back in the opposite order.
    EXPECT_EQ(SortedLines(ReadFileBytes(saved)), SortedLines(ReadFileBytes(calcPath)));
    EXPECT_EQ(TabRows(Dimchain({"calc", drawingPath, saved}).out), TabRows(run.out));

    const std::string drawing = ReadFileBytes(drawingPath);
    const std::string calculation = ReadFileBytes(calcPath);
    // The drawing and the calculation are each named as the output of the other kind. Both runs
    // must be refused, with the option named in the message, before either file is touched.
    const ProgramRun overDrawing = Calc({"--save", drawingPath});
    EXPECT_EQ(overDrawing.exitCode, 1);
    EXPECT_THAT(overDrawing.err, HasSubstr("--save"));
    const ProgramRun overCalc = Calc({"--write", calcPath});
    EXPECT_EQ(overCalc.exitCode, 1);
    EXPECT_THAT(overCalc.err, HasSubstr("--write"));
    EXPECT_EQ(ReadFileBytes(drawingPath), drawing);
    EXPECT_EQ(ReadFileBytes(calcPath), calculation);
    // Named as the output, the input drawing is written.
    const ProgramRun inPlace = Calc({"--method", "maxmin", "--write", drawingPath});
    EXPECT_EQ(inPlace.exitCode, 0) << inPlace.err;
    EXPECT_NE(ReadFileBytes(drawingPath), drawing);
}

TEST_F(CalcCommandTest, JsonAndCsvCarryTheSameRows) {
    const ProgramRun json = Calc({"--method", "maxmin", "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    ExpectValidJson(json.out);
    EXPECT_THAT(json.out, HasSubstr("\"status\": \"calculated\""));
    // The sums' last bits follow the links' store order, which their random keys decide.
    EXPECT_NEAR(JsonNumberAfter(json.out, "\"upperDev\": "), 0.321, 1e-12);
    EXPECT_NEAR(JsonNumberAfter(json.out, "\"lowerDev\": "), -0.353, 1e-12);
    // The member occurs again under "texts", where a quoted string follows it. The check therefore
    // also needs the numeric one to come first.
    EXPECT_NEAR(JsonNumberAfter(json.out, "\"nominal\": "), 200.0, 1e-12);
    EXPECT_THAT(json.out,
                HasSubstr("\"texts\": {\"nominal\": \"200.000\", \"upperDev\": \"0.321\", "
                          "\"lowerDev\": \"-0.353\"}"));

    const ProgramRun csv = Calc({"--method", "maxmin", "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    // CSV has one column more than the text list: it marks the closing link with "да" and stays
    // empty for the other links. Lines end in CRLF, and an empty tolerance field is still a cell,
    // hence the two commas after 200.000.
    EXPECT_THAT(csv.out,
                ::testing::StartsWith("Наименование,Ном.Значение,Квалитет,ES(es),EI(ei),Допуск,+/-,"
                                      "Замыкающее звено\r\nA7,200.000,,0.321,-0.353,0.674,+,да\r\n"
                                      "A6,50.000,,0.000,-0.100,0.100,+,\r\n"));
}

TEST_F(CalcCommandTest, ReportIsTheReportWindowsText) {
    const ProgramRun run = Dimchain({"report", drawingPath, calcPath, "--method", "maxmin"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Метод расчета:\tМаксимума/Минимума\n"));
    // As the window shows a calculation just opened: no link was taken from the drawing since,
    // so the drawing's name is not known to it.
    EXPECT_THAT(run.out, HasSubstr("Расчет размерной цепи ()\n"));
    EXPECT_THAT(
        run.out,
        HasSubstr("A3: Тип + \tНоминал = 60.000\t\tКвалитет  h11\tes = 0.000\t\tei = -0.190\n"));
    EXPECT_THAT(run.out,
                ::testing::EndsWith(
                    "Замыкающее звено:\nA7: Номинал = 200.000\t\tes = 0.321\t\tei = -0.353\n"));
}

TEST_F(CalcCommandTest, HelpIsRussianAndAWrongLineIsExitStatusOne) {
    const ProgramRun help = Dimchain({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("Использование:\n  dimchain calc ЧЕРТЕЖ.dxf РАСЧЕТ.clc"));
    EXPECT_THAT(help.out, HasSubstr("xargs -P \"$(nproc)\" -n 1"));
    const ProgramRun wrong = Dimchain({"calc", drawingPath, calcPath, "--format", "xml"});
    EXPECT_EQ(wrong.exitCode, 1);
    // Only the start is compared, so further text may follow the reason on the error stream.
    EXPECT_THAT(wrong.err, ::testing::StartsWith(
                               "dimchain: --format: нужно text, json или csv, а не 'xml'\n"));
    EXPECT_EQ(wrong.out, "");
}

}  // namespace
}  // namespace dimchain::testing
