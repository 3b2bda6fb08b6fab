// The host program under a display, driven by scripts: picking, ending input, documents,
// dialogs, the library loop, script errors and screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host_session.h"
#include "nimbor/app/logic/display_style.h"
#include "png_colours.h"
#include "test_drawings.h"
#include "tests/nimbor/app/probe_commands.h"

namespace nimbor::app::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Lines = std::vector<std::string>;

// part.dxf: a dimension of 100 mm (reference 2) over a segment (reference 3); the document is 1.
// The dimension's origins are (0, 0) and (100, 0), its line is at y = 20 and its text "100"
// sits centred at (50, 22). The segment runs from (0, -30) to (100, -30).
class HostGuiTest : public ::testing::Test {
protected:
    // Each test gets a new fixture, so both drawings are written into a scratch directory of its
    // own. other.dxf has its line at y = 50, a height at which part.dxf has nothing, so a pick
    // there tells the two drawings apart.
    HostGuiTest() {
        part = session.WriteFile("part.dxf",
                                 DxfDrawing({DxfHorizontalDimension("20", 0, 100, 0, 20, 50, 22),
                                             DxfLine("21", 0, -30, 100, -30)}));
        other = session.WriteFile("other.dxf", DxfDrawing({DxfLine("30", 0, 50, 60, 50)}));
    }

    // Opens part.dxf, runs the probe and sends it `command`, then the body, then writes the
    // list; the list's rows come back in `rows`.
    HostRun RunWithProbe(const std::string& body, Rows* rows = nullptr,
                         const std::string& before = "") {
        const std::string list = session.PathOf("list.txt");
        const HostRun run = session.RunScript(before + "open " + part + "\nrun\n" + body +
                                              "write list " + list + "\n");
        // The file is read whatever the exit code. A script that stops early never reaches the
        // final "write list", so a test that expects a failure and wants rows has to write
        // list.txt in its body.
        if (rows != nullptr) {
            *rows = TabRows(session.ReadFile("list.txt"));
        }
        return run;
    }

    // What the run said about its script, each line without the script's path: a script's
    // diagnostics are "FILE:LINE: what went wrong".
    Lines ScriptDiagnostics(const HostRun& run) const {
        // The name must match the one RunScript gives the script, or no line would be found.
        const std::string prefix = session.PathOf("session.script");
        Lines found;
        std::istringstream lines(run.err);
        for (std::string line; std::getline(lines, line);) {
            // rfind at position 0 tests only the start of the line. The cut keeps the colon, so
            // "DIR/session.script:8: text" becomes ":8: text"; other output on stderr is dropped.
            if (line.rfind(prefix + ":", 0) == 0) {
                found.push_back(line.substr(prefix.size()));
            }
        }
        return found;
    }

    HostSession session;
    std::string part;
    std::string other;
};

// A point in drawing coordinates, with the reference and the kind number the library must report
// for what lies there. Both are 0 where the point hits nothing.
struct PickCase {
    const char* what;
    double x;
    double y;
    int object;
    int kind;
};

TEST_F(HostGuiTest, EachPickedPointReachesTheCallbackWithTheObjectUnderIt) {
    // The extension line is missed by 0.2 mm, the dimension line and the segment by 0.1 mm, so
    // these picks need some tolerance around the geometry. The last point is 15 mm below the
    // dimension line and 35 mm above the segment, and must find nothing.
    const std::vector<PickCase> cases = {
        {"the dimension's text", 51, 23, 2, 9}, {"an extension line", 0.2, 10, 2, 9},
        {"the dimension line", 30, 20.1, 2, 9}, {"the segment", 50, -30.1, 3, 1},
        {"empty space", 50, 5, 0, 0},
    };
    std::string body = std::string("command \"") + probe::kPickTip + "\"\n" + "expect prompt \"" +
                       probe::kCallbackPrompt + "\"\n";
    for (const PickCase& c : cases) {
        // The callback's result is checked right after each point, while the input still waits: 1
        // when an object was hit, 0 for empty space. to_string writes six decimals, so 20.1 enters
        // the script as 20.100000 and still reads back as the same double.
        body += "point " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n" +
                "expect callback " + (c.object != 0 ? "1" : "0") + "\n";
    }
    body += "end\nexpect prompt \"\"\n";
    Rows rows;
    const HostRun run = RunWithProbe(body, &rows);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(rows.size(), cases.size() + 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_GE(rows[i].size(), 6u);
        EXPECT_EQ(rows[i][0], "callback");
        // Exact equality can be asked for because these points enter as numbers and do not pass
        // through pixels.
        EXPECT_EQ(std::stod(rows[i][1]), cases[i].x);
        EXPECT_EQ(std::stod(rows[i][2]), cases[i].y);
        EXPECT_EQ(rows[i][3], std::to_string(cases[i].object));
        EXPECT_EQ(rows[i][4], std::to_string(cases[i].kind));
        EXPECT_EQ(rows[i][5], "part.dxf");
    }
    EXPECT_EQ(rows.back(), std::vector<std::string>{"ended"});
}

TEST_F(HostGuiTest, AClickOnTheCanvasPicksWhatIsDrawnUnderIt) {
    // The same places as above, reached through the canvas's pixels and mouse handling: the
    // point comes back within a pixel (a tenth of a millimetre at this zoom) of where it was
    // asked for.
    const std::vector<PickCase> cases = {
        {"the dimension's text", 51, 23, 2, 9},
        {"the segment", 50, -30, 3, 1},
        {"empty space", 50, 5, 0, 0},
    };
    std::string body = "command 100\n";
    for (const PickCase& c : cases) {
        body += "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
    }
    body += "end\n";
    Rows rows;
    const HostRun run = RunWithProbe(body, &rows);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(rows.size(), cases.size() + 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // The allowance of 0.2 mm is two pixels at that zoom, so rounding to a pixel cannot fail
        // the test; object and kind are still compared exactly.
        EXPECT_NEAR(std::stod(rows[i][1]), cases[i].x, 0.2);
        EXPECT_NEAR(std::stod(rows[i][2]), cases[i].y, 0.2);
        EXPECT_EQ(rows[i][3], std::to_string(cases[i].object));
        EXPECT_EQ(rows[i][4], std::to_string(cases[i].kind));
    }
}

TEST_F(HostGuiTest, EscOrARightClickEndsThePointInput) {
    for (const char* how : {"esc", "right"}) {
        SCOPED_TRACE(how);
        Rows rows;
        // The point after the end must find no input waiting: the script stops at its line.
        const HostRun run = RunWithProbe("command 100\npoint 51 23\nend " + std::string(how) +
                                             "\nexpect prompt \"\"\nwrite list " +
                                             session.PathOf("list.txt") + "\npoint 51 23\n",
                                         &rows);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(ScriptDiagnostics(run), Lines{":8: ввод точки не ожидается"}) << run.err;
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][0], "callback");
        EXPECT_EQ(rows[1], std::vector<std::string>{"ended"});
    }
}

TEST_F(HostGuiTest, PointInputWithoutACallbackReturnsEachPointUntilTheInputEnds) {
    Rows rows;
    const HostRun run =
        RunWithProbe("command 101\nexpect prompt \"" + std::string(probe::kPointPrompt) +
                         "\"\npoint 30 20.1\npoint 50 5\nend\n",
                     &rows);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // (30, 20.1) meets the dimension, reference 2, and (50, 5) nothing. The cells are compared as
    // text, so the short form of a number, "30" and not "30.000000", is part of what is tested.
    const Rows expected = {{"point", "30", "20.1", "2"}, {"point", "50", "5", "0"}, {"ended"}};
    EXPECT_EQ(rows, expected);
}

TEST_F(HostGuiTest, TheLibraryWorksOnTheActiveOfTwoDrawings) {
    // other.dxf, opened last, is active first: its line is reference 5 (document 4).
    Rows rows;
    // RunWithProbe would open part.dxf last and so make it the active one, hence the script
    // written out here. The library is run once and stays up while the active drawing changes.
    const HostRun run = session.RunScript(
        "open " + part + "\nopen " + other + "\nexpect active other.dxf\nrun\ncommand 100\n" +
        "point 30 50\npoint 50 -30\nend\nactivate part.dxf\nexpect active part.dxf\n" +
        "command 100\npoint 30 50\npoint 50 -30\nend\nwrite list " + session.PathOf("l.txt") +
        "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    rows = TabRows(session.ReadFile("l.txt"));
    ASSERT_EQ(rows.size(), 6u);
    // Rows 2 and 5 are the two "ended" rows and are left out. Both drawings get the same two
    // points: (30, 50) lies on the line of other.dxf and (50, -30) on the segment of part.dxf, so
    // each point hits in one drawing and misses in the other.
    const std::vector<std::vector<std::string>> seen = {{rows[0][3], rows[0][5]},
                                                        {rows[1][3], rows[1][5]},
                                                        {rows[3][3], rows[3][5]},
                                                        {rows[4][3], rows[4][5]}};
    const std::vector<std::vector<std::string>> expected = {
        {"5", "other.dxf"}, {"0", "other.dxf"}, {"0", "part.dxf"}, {"3", "part.dxf"}};
    EXPECT_EQ(seen, expected);
}

struct ScriptErrorCase {
    const char* what;
    std::string script;   // "PART" stands for part.dxf's path
    std::string message;  // the whole diagnostic after the script's path
};

TEST_F(HostGuiTest, AScriptStopsAtTheLineAtFaultWithANonZeroExit) {
    const std::vector<ScriptErrorCase> cases = {
        {"unknown verb, found before anything runs",
         "write screenshot shot.png\n# a comment\n\nfrobnicate 1\n",
         ":4: неизвестная команда 'frobnicate'"},
        {"too few arguments", "point 1\n", ":1: 'point': нужны x и y точки в координатах чертежа"},
        {"unterminated quote", "echo fine\necho \"open\n", ":2: не закрыта кавычка"},
        {"a failed expectation", "open PART\nrun\nexpect rows 3\n",
         ":3: число строк: '0', ожидалось '3'"},
        {"no point input", "open PART\npoint 1 2\n", ":2: ввод точки не ожидается"},
        {"an unexpected message box", "open PART\nrun\ncommand 103\n",
         ":3: неожиданное окно сообщения: Продолжить?"},
        {"a button the message box lacks", "open PART\nrun\nanswer message ok\ncommand 103\n",
         ":4: в окне сообщения нет кнопки 'ok': Продолжить?"},
        {"a disabled command", "open PART\nrun\ncommand 100\ncommand 101\n",
         ":4: команда 101 недоступна"},
        {"a tool tip no tool has", "open PART\nrun\ncommand \"Нет такого\"\n",
         ":3: нет кнопки с подсказкой 'Нет такого'"},
        {"a drawing that cannot be read", "open /nonexistent/x.dxf\n",
         ":1: Не удалось открыть /nonexistent/x.dxf: Нет такого файла или каталога"},
        {"a list row that does not exist", "open PART\nrun\nselect 4\n",
         ":3: в списке нет строки 4"},
    };
    for (const ScriptErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string script = c.script;
        for (size_t at = script.find("PART"); at != std::string::npos; at = script.find("PART")) {
            script.replace(at, 4, part);
        }
        const HostRun run = session.RunScript(script);
        EXPECT_NE(run.exitCode, 0);
        // Comparing with a list of one also checks that the script stops at its first error: a
        // second diagnostic would fail the test.
        EXPECT_EQ(ScriptDiagnostics(run), Lines{c.message}) << run.err;
    }
    // Checked before running: the screenshot of the first line was never taken.
    EXPECT_FALSE(std::ifstream(session.PathOf("shot.png")).good());
}

struct DialogCase {
    const char* what;
    std::string answer;
    int command;
    std::vector<std::string> row;
};

TEST_F(HostGuiTest, QueuedAnswersReachTheLibrarysDialogs) {
    const std::string chosen = session.PathOf("chosen.txt");
    // A "dialog" line gives the button, then pairs of control id and value. Controls left out keep
    // what they had: the first values case sets 5001 and 5002 and leaves 5003 at 0; the toggle
    // case sets 5003 alone and finds "start" and 0 in the others. After Cancel the row carries no
    // values.
    const std::vector<DialogCase> cases = {
        {"message box, no", "answer message no", probe::kAsk, {"answer", "no"}},
        {"message box, yes", "answer message yes", probe::kAsk, {"answer", "yes"}},
        {"message box, cancel", "answer message cancel", probe::kAsk, {"answer", "cancel"}},
        {"file dialog, a path", "answer file " + chosen, probe::kChooseFile, {"file", chosen}},
        {"file dialog, cancelled", "answer file cancel", probe::kChooseFile, {"file", "cancelled"}},
        {"dialog, values and OK",
         "dialog ok 5001 \"H7 h6\" 5002 1",
         probe::kEditValues,
         {"values", "H7 h6", "1", "0"}},
        {"dialog, a toggle button pressed",
         "dialog ok 5003 1",
         probe::kEditValues,
         {"values", "start", "0", "1"}},
        {"dialog, values and Cancel",
         "dialog cancel 5001 H7",
         probe::kEditValues,
         {"values", "cancelled"}},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows;
        // The answer must stand before the command: the dialog opens while the command runs, and a
        // message box with no answer queued stops the script.
        const HostRun run =
            RunWithProbe(c.answer + "\ncommand " + std::to_string(c.command) + "\n", &rows);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], c.row);
    }
}

TEST_F(HostGuiTest, EachQueuedAnswerWaitsForTheNextDialogOfItsKind) {
    // The message box comes after the file dialog, its answer was queued before.
    const std::string chosen = session.PathOf("chosen.txt");
    // The command shows the file dialog first. With a single queue for all kinds, the first order
    // would hand "no" to the file dialog; here both orders must give the same two rows.
    const std::vector<std::pair<const char*, std::string>> orders = {
        {"message answer first", "answer message no\nanswer file " + chosen + "\n"},
        {"file answer first", "answer file " + chosen + "\nanswer message no\n"},
    };
    for (const auto& [what, answers] : orders) {
        SCOPED_TRACE(what);
        Rows rows;
        const HostRun run = RunWithProbe(
            answers + "command " + std::to_string(probe::kChooseThenAsk) + "\n", &rows);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(rows, (Rows{{"file", chosen}, {"answer", "no"}}));
    }
}

TEST_F(HostGuiTest, AToolkitAssertionStopsTheScriptWithItsText) {
    Rows rows;
    const HostRun run =
        RunWithProbe("command " + std::to_string(probe::kFailAssertion) + "\necho not reached\n");
    EXPECT_EQ(run.exitCode, 1);
    // The place of the assertion is the toolkit's: only what surrounds it is the host's text.
    const Lines said = ScriptDiagnostics(run);
    ASSERT_EQ(said.size(), 1u) << run.err;
    const std::string head = ":3: сработала проверка библиотеки окон в ";
    const std::string tail = std::string(": ") + probe::kAssertionMessage;
    EXPECT_EQ(said[0].substr(0, head.size()), head);
    // Without this check a shorter message would make the unsigned subtraction below wrap round,
    // and substr would throw instead of the test failing here.
    ASSERT_GE(said[0].size(), tail.size());
    EXPECT_EQ(said[0].substr(said[0].size() - tail.size()), tail);
    EXPECT_EQ(run.out.find("not reached"), std::string::npos) << run.out;
}

TEST_F(HostGuiTest, TheLibraryLoopEndsWhenTheLibraryAsksOrWhenTheScriptEnds) {
    // Closing the library's window ends its loop; a script that ends first ends it for it.
    const HostRun closed =
        session.RunScript("open " + part + "\nrun\ncommand 102\necho after the run\n");
    EXPECT_EQ(closed.exitCode, 0) << closed.err;
    // The order of the lines shows how the script nests in the loop: after "run" the next script
    // line is executed while the library's loop is still going. Command 102 ends the loop, which
    // returns 1 before the echo; when the script runs out first, its echo comes before the loop
    // returns 0.
    EXPECT_EQ(closed.out, "probe: the library loop returned 1\nafter the run\n");
    const HostRun left = session.RunScript("open " + part + "\nrun\necho inside the run\n");
    EXPECT_EQ(left.exitCode, 0) << left.err;
    EXPECT_EQ(left.out, "inside the run\nprobe: the library loop returned 0\n");
}

TEST_F(HostGuiTest, ALibraryIsRunByItsTitleConvertedFromItsCodePage) {
    const HostRun run =
        session.RunScript("open " + part + "\nrun \"" + probe::kProbeTitle + "\"\nexpect rows 0\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const HostRun unknown = session.RunScript("open " + part + "\nrun \"Другая\"\n");
    EXPECT_EQ(ScriptDiagnostics(unknown), Lines{":2: нет библиотеки Другая"}) << unknown.err;
}

TEST_F(HostGuiTest, SelectingARowNotifiesTheLibrary) {
    Rows rows;
    const HostRun run = RunWithProbe("command 101\npoint 1 1\npoint 2 2\nend\nselect 1\n", &rows);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(rows.size(), 4u);
    // Two points and "ended" fill rows 0 to 2, so the notification is row 3.
    EXPECT_EQ(rows[3], (std::vector<std::string>{"selected", "1"}));
}

TEST_F(HostGuiTest, TheReportWindowsTextIsWritten) {
    const HostRun run = RunWithProbe("command 101\npoint 1 1\nend\ncommand 108\nwrite report " +
                                     session.PathOf("report.txt") + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The report has one line for the point and one for the end of the input, without the
    // coordinates the list row carries.
    EXPECT_EQ(session.ReadFile("report.txt"), "point\nended\n");
}

struct MarkCase {
    const char* what;
    int command;
    const char* count;
    DisplayRole role;
};

TEST_F(HostGuiTest, ScreenshotsShowLitAndSelectedObjectsInTheirColours) {
    const std::vector<MarkCase> cases = {
        {"lit", probe::kLightPicked, "lit", DisplayRole::kLit},
        {"selected", probe::kSelectPicked, "selected", DisplayRole::kSelected},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = session.PathOf("before.png");
        const std::string after = session.PathOf("after.png");
        // The first picture is taken before anything is picked. The segment is then picked and the
        // input ended, so that the marking command has an object to work on, and the count of 1 is
        // checked before the second picture.
        const HostRun run = RunWithProbe(
            "write screenshot " + before + "\ncommand 100\npoint 50 -30.1\nend\ncommand " +
            std::to_string(c.command) + "\nexpect " + c.count + " 1\nwrite screenshot " + after +
            "\nwrite screenshot " + session.PathOf("main.png") + " main\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Rgb mark = ColourOf(c.role);
        const Rgb normal = ColourOf(DisplayRole::kNormal);
        // The mark's colour must be absent beforehand, otherwise counting it after the marking
        // would prove nothing.
        EXPECT_EQ(CountPixels(before, mark.r, mark.g, mark.b), 0);
        EXPECT_GT(CountPixels(before, normal.r, normal.g, normal.b), 100);
        // The marked segment is 100 mm long: a long run of pixels at any zoom that shows it.
        EXPECT_GT(CountPixels(after, mark.r, mark.g, mark.b), 200);
        const PngFacts main = ReadPng(session.PathOf("main.png"));
        EXPECT_TRUE(main.ok);
        EXPECT_GT(main.width, 100);
        EXPECT_GT(main.height, 100);
    }
}

// The drawing of the visibility cases: lines 10 mm long that are shown, and hidden ones among
// them a circle of radius 1e300 and a line to 1e20, which would take the graphics library
// minutes and shrink the fitted view to a point.
TEST_F(HostGuiTest, LeftOutObjectsAreNeitherDrawnNorFitted) {
    // A missing ezdxf fails the test rather than skipping it, so the case cannot drop out
    // unnoticed.
    ASSERT_EQ(std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null"), 0)
        << "ezdxf missing: apt-get install -y python3-ezdxf";
    const std::string drawing = session.PathOf("hidden.dxf");
    const std::string script =
        std::string(DIMCHAIN_SOURCE_DIR) + "/tests/nimbor/binding/ezdxf_hidden.py";
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + drawing + "'").c_str()), 0);
    const std::string shot = session.PathOf("hidden.png");
    const HostRun run =
        session.RunScript("open " + drawing + "\nzoom fit\nwrite screenshot " + shot +
                          "\nwrite screenshot " + session.PathOf("hidden-main.png") + " main\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Rgb normal = ColourOf(DisplayRole::kNormal);
    // Four 10 mm lines and a circle fill the view: long runs of pixels.
    EXPECT_GT(CountPixels(shot, normal.r, normal.g, normal.b), 1000);
}

TEST_F(HostGuiTest, SavingWritesTheDrawingUnderTheNewName) {
    const std::string copy = session.PathOf("copy.dxf");
    const HostRun run =
        session.RunScript("open " + part + "\nsave " + copy + "\nexpect active copy.dxf\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A second process reads the file back from disk, so the result does not rest on the first
    // one's memory. The two objects are the dimension and the segment.
    const HostRun info = session.Run({"info", copy});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_NE(info.out.find("2 objects"), std::string::npos) << info.out;
}

}  // namespace
}  // namespace nimbor::app::testing
