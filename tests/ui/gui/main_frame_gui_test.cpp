/*
 * Drives the dimension-chain library's main window from outside, as a user would, and checks what
 * the window, the drawing and the settings file show afterwards. Most tests pass a lambda to
 * RunLibrary: it acts on the live window through commands and list events, then ends the run with
 * CloseMain. Picks in the drawing are queued on the driver, and replies to message boxes and file
 * dialogs on answers, before the command that uses them, because that command runs to its end
 * before the next line. Checks placed after RunLibrary look at what outlives the window, such as
 * the settings file and the recorded loop titles.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "common/tune_settings.h"
#include "common/window_placement.h"
#include "res/ids.h"
#include "res/string_table.h"
#include "tests/support/file_bytes.h"
#include "tests/ui/support/gui_host.h"
#include "ui/logic/command_table.h"
#include "ui/logic/toolkit_ids.h"
#include "ui/tool_art.h"
#include "ui/window_names.h"

namespace dimchain::testing {
namespace {

using namespace res;
using ::testing::ElementsAre;

// The order matters: EnabledCommands walks this list, and its result is compared element by
// element with lists written in the same order. ID_CALC_ANALYSIS is not here, so its state never
// shows in those results.
const std::vector<int> kAllCommands = {
    ID_CALC_NEW,         ID_CALC_OPEN,   ID_CALC_SAVE,        ID_LINK_ADD,
    ID_LINK_PICKCLOSING, ID_LINK_EDIT,   ID_LINK_DELETE,      ID_DOC_REFRESH,
    ID_DOC_APPLY,        ID_CALC_RECALC, ID_CALC_REPORT,      ID_CALC_SETTINGS,
    ID_HELP_FINDER,      ID_LINK_SHOW,   ID_LINK_MAKECLOSING, ID_LINK_RENAME};

// Compared with utf8_string() results, so the comparison is made on UTF-8 bytes. It is also the
// prefix of the longer titles such as " - [part.clc]".
const std::string kTitle = "Библиотека расчета размерных цепей";

class MainFrameTest : public GuiHostTest {
protected:
    // Asks the window for the state of each command in kAllCommands at the moment of the call, so
    // it has to be called again after a selection change.
    std::vector<int> EnabledCommands() {
        std::vector<int> enabled;
        for (int id : kAllCommands) {
            if (Enabled(id)) {
                enabled.push_back(id);
            }
        }
        return enabled;
    }
    // The file sits in a nimbor subdirectory. Tests that write it before the first run create that
    // directory themselves.
    std::string SettingsFile() const { return settingsDir + "/nimbor/DimChain.cfg"; }
    // The one column whose header shows a sort triangle (-1 when none or several do), and
    // whether it points up.
    std::pair<int, bool> SortMark() const {
        // -1 doubles as "no mark found yet" during the scan and as the answer for an unclear
        // state. With marks on columns 0 and 2, the second one makes the method return {-1, false}
        // at once.
        int marked = -1;
        bool up = false;
        for (int column = 0; column < List()->GetColumnCount(); ++column) {
            wxListItem header;
            // The mask names the header fields that GetColumn is asked for; here just the image is
            // wanted.
            header.SetMask(wxLIST_MASK_IMAGE);
            List()->GetColumn(column, header);
            if (header.GetImage() == -1) {
                continue;
            }
            if (marked != -1) {
                return {-1, false};
            }
            marked = column;
            // Any image other than the up arrow counts as pointing down, which the sort test reads
            // as descending.
            up = header.GetImage() == ui::kSortArrowUp;
        }
        return {marked, up};
    }
    // A new calculation with the shaft picked and its closing link marked.
    void NewShaft() { PickShaftChain(); }
};

TEST_F(MainFrameTest, StartsWithTheEmptyPaneAndOnlyTheFrameCommands) {
    RunLibrary([&] {
        wxFrame* frame = MainFrame();
        // A failed ASSERT leaves just the enclosing lambda, so the lines below it, CloseMain
        // included, are skipped, while the checks after RunLibrary are not part of what it skips.
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetTitle().utf8_string(), kTitle);
        EXPECT_EQ(List(), nullptr);
        wxWindow* pane = wxWindow::FindWindowByName("dimchain_empty_pane", frame);
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->IsShown());
        EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 1);
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText().utf8_string(), " ");
        EXPECT_THAT(EnabledCommands(),
                    ElementsAre(ID_CALC_NEW, ID_CALC_OPEN, ID_CALC_SETTINGS, ID_HELP_FINDER));
        EXPECT_TRUE(CloseMain());
    });
    // The frame must be gone once the run is over, and the single recorded title shows that
    // exactly one loop ran, for this window.
    EXPECT_EQ(MainFrame(), nullptr);
    EXPECT_THAT(driver.loopTitles, ElementsAre(kTitle));
    // The run saved the settings and then the placement.
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
    EXPECT_TRUE(ReadPlacement(SettingsFile()).has_value());
}

TEST_F(MainFrameTest, ToolBarCarriesTheCommandsWithTipsAndPrompts) {
    RunLibrary([&] {
        wxToolBar* bar = ToolBar();
        // Separators count as tools, so the valid positions are 0 to 16 and the separators at 3,
        // 10 and 15 shift the buttons behind them.
        ASSERT_EQ(bar->GetToolsCount(), 17u);
        const std::vector<std::pair<int, std::pair<const char*, const char*>>> expected = {
            {ID_CALC_NEW, {"Новый расчет", "Новый расчет"}},
            {ID_LINK_EDIT, {"Редактировать звено", "Редактирование указанного звена"}},
            {ID_DOC_APPLY, {"Изменить в документ", "Внесение изменения в документ"}},
            {ID_CALC_RECALC, {"Пересчитать", "Вычисление замыкающего звена"}},
            {ID_HELP_FINDER, {"Справка", "Вызов справки"}},
            {ID_CALC_ANALYSIS,
             {"Анализ цепи",
              "Анализ размерной цепи: вклад звеньев, моделирование, обратная задача"}},
        };
        // The bar knows its tools by toolkit id, so each command id goes through ToolkitId before
        // the lookup.
        for (const auto& [id, texts] : expected) {
            EXPECT_EQ(bar->GetToolShortHelp(ui::ToolkitId(id)).utf8_string(), texts.first) << id;
            EXPECT_EQ(bar->GetToolLongHelp(ui::ToolkitId(id)).utf8_string(), texts.second) << id;
        }
        // Each button carries an id the toolkit takes, standing for its command.
        const std::vector<int> layout = ui::ToolBarLayout();
        // The layout and the bar are read at the same position, so a button missing or out of
        // place shows up as a wrong command from there on.
        for (size_t pos = 0; pos < layout.size(); ++pos) {
            const int id = bar->GetToolByPos(static_cast<int>(pos))->GetId();
            // A separator stands for no command, so its id is not translated back.
            if (layout[pos] != ui::kSeparator) {
                EXPECT_LT(id, ui::kToolkitIdLimit) << pos;
                EXPECT_EQ(ui::CommandOfToolkitId(id), layout[pos]) << pos;
            }
        }
        EXPECT_EQ(bar->GetToolByPos(3)->IsSeparator(), true);
        EXPECT_EQ(bar->GetToolByPos(10)->IsSeparator(), true);
        EXPECT_EQ(bar->GetToolByPos(15)->IsSeparator(), true);
        // Here the tool's id is compared with the command id itself, without ToolkitId, so these
        // two commands must appear on the bar under their own numbers.
        EXPECT_EQ(bar->GetToolByPos(4)->GetId(), ID_LINK_ADD);
        EXPECT_EQ(bar->GetToolByPos(16)->GetId(), ID_CALC_ANALYSIS);
        EXPECT_TRUE(CloseMain());
    });
}

TEST_F(MainFrameTest, SelectionAndTheClosingRowDecideTheLinkCommands) {
    RunLibrary([&] {
        NewShaft();
        ASSERT_EQ(Rows().size(), 4u);
        // Ten of the sixteen commands. The six left out (edit, delete, apply, show, make closing,
        // rename) act on a selected link.
        const std::vector<int> withoutSelection = {
            ID_CALC_NEW,    ID_CALC_OPEN,   ID_CALC_SAVE,   ID_LINK_ADD,      ID_LINK_PICKCLOSING,
            ID_DOC_REFRESH, ID_CALC_RECALC, ID_CALC_REPORT, ID_CALC_SETTINGS, ID_HELP_FINDER};
        EXPECT_EQ(EnabledCommands(), withoutSelection);

        // A zero state under the selected mask clears the selection of row 0.
        List()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
        int closingRow = -1;
        for (int row = 0; row < List()->GetItemCount(); ++row) {
            // The closing link is recognised by its red text, since its row depends on the sort
            // order.
            if (List()->GetItemTextColour(row) == wxColour(255, 0, 0)) {
                closingRow = row;
            }
        }
        ASSERT_NE(closingRow, -1);
        // Any row but the closing one will do: row 1 when the closing link is in row 0, otherwise
        // row 0.
        const int otherRow = closingRow == 0 ? 1 : 0;
        SelectRow(otherRow);
        EXPECT_EQ(EnabledCommands().size(), kAllCommands.size());
        SelectRow(closingRow);
        const std::vector<int> onClosing = EnabledCommands();
        EXPECT_EQ(std::count(onClosing.begin(), onClosing.end(), ID_LINK_EDIT), 0);
        // Together with the line before, this pins down the difference: 15 of 16 commands stay
        // enabled and ID_LINK_EDIT is the one that drops out.
        EXPECT_EQ(onClosing.size(), kAllCommands.size() - 1);

        // Without changes since the last save nothing is asked on closing.
        answers.answers.push_back({wxID_NO});
        EXPECT_TRUE(CloseMain());
    });
}

TEST_F(MainFrameTest, EverythingWaitsWhileTheUserPicks) {
    RunLibrary([&] {
        Command(ID_CALC_NEW);
        const nimbor::model::Point at = ClickPointOf(*drawing, shaft.step20);
        // The point, the action and the end are queued first; ID_LINK_ADD then plays them in that
        // order. The action therefore runs after the first pick, while picking is still going on.
        driver.QueuePoint(at.x, at.y);
        driver.QueueAction([&] {
            EXPECT_EQ(Rows().size(), 1u) << "the list follows every picked point";
            EXPECT_TRUE(EnabledCommands().empty());
            // A request to close must be turned down during picking; the later checks rely on the
            // frame still being there.
            EXPECT_FALSE(CloseMain());
            SelectRow(0);
            // The key event is built by hand and handed to the list's own handlers, so the test
            // does not depend on which window has the keyboard focus.
            wxListEvent key(wxEVT_LIST_KEY_DOWN, List()->GetId());
            key.SetEventObject(List());
            key.m_code = WXK_DELETE;
            List()->ProcessWindowEvent(key);
            EXPECT_EQ(Rows().size(), 1u) << "Delete does nothing while picking";
        });
        driver.QueueEnd();
        Command(ID_LINK_ADD);
        EXPECT_TRUE(MainFrame()->IsShown());
        EXPECT_THAT(driver.prompts, ::testing::Each(std::string("Укажите звено размерной цепи")));
        // Once the queued end is reached the commands come back, so the same Delete key that was
        // ignored above must now remove the row.
        EXPECT_TRUE(Enabled(ID_CALC_NEW));
        // Now Delete works.
        SelectRow(0);
        wxListEvent key(wxEVT_LIST_KEY_DOWN, List()->GetId());
        key.SetEventObject(List());
        key.m_code = WXK_DELETE;
        List()->ProcessWindowEvent(key);
        EXPECT_TRUE(Rows().empty());
        // Picking and deleting have changed the calculation, so closing asks about saving; No lets
        // the window close without a file dialog.
        answers.answers.push_back({wxID_NO});
        EXPECT_TRUE(CloseMain());
    });
    EXPECT_EQ(answers.unanswered, 0);
}

// Every pick shows its row at once, in the list's order, and leaves no row selected or focused,
// whether the pick added a row or renewed what every row shows.
TEST_F(MainFrameTest, EveryPickShowsItsRowSortedAndLeavesNoRowSelected) {
    RunLibrary([&] {
        Command(ID_CALC_NEW);
        const std::vector<int> picks = {shaft.step20, shaft.step25, shaft.step15, shaft.step25};
        // The fourth pick repeats step25, so the count stays at 3: a link already in the list is
        // renewed, not added again.
        const std::vector<size_t> rowsAfter = {1, 2, 3, 3};
        for (size_t i = 0; i < picks.size(); ++i) {
            const nimbor::model::Point at = ClickPointOf(*drawing, picks[i]);
            driver.QueuePoint(at.x, at.y);
            // The index is captured by value because the action runs later, inside Command, when
            // the loop has ended. The vectors may be captured by reference since they live until
            // the lambda returns.
            driver.QueueAction([&, i] {
                ASSERT_EQ(Rows().size(), rowsAfter[i]) << "after pick " << i;
                std::vector<std::string> names;
                for (const auto& row : Rows()) {
                    names.push_back(row[0]);
                }
                // Read from the back the names must ascend, which means the list itself is in
                // descending order.
                EXPECT_TRUE(std::is_sorted(names.rbegin(), names.rend())) << "after pick " << i;
                EXPECT_EQ(List()->GetSelectedItemCount(), 0) << "after pick " << i;
                EXPECT_EQ(List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), -1)
                    << "after pick " << i;
                // Selects the last row on purpose, so that the next pick has a selection to clear.
                // After pick 1, for instance, there are 2 rows and row 1 is selected.
                SelectRow(static_cast<int>(rowsAfter[i]) - 1);
            });
        }
        driver.QueueEnd();
        Command(ID_LINK_ADD);
        answers.answers.push_back({wxID_NO});
        EXPECT_TRUE(CloseMain());
    });
}

// A command sent straight to the frame, past the disabled buttons (a stale state, a script),
// is decided by its rule once more: while the user picks, none of them runs.
TEST_F(MainFrameTest, CommandsSentWhileTheUserPicksDoNothing) {
    RunLibrary([&] {
        Command(ID_CALC_NEW);
        const nimbor::model::Point at = ClickPointOf(*drawing, shaft.step20);
        driver.QueuePoint(at.x, at.y);
        driver.QueueAction([&] {
            // With a row selected, the delete and edit commands have a link to act on, so a
            // missing selection cannot be what stops them.
            SelectRow(0);
            for (int id : {ID_CALC_SETTINGS, ID_CALC_REPORT, ID_CALC_OPEN, ID_LINK_DELETE,
                           ID_LINK_EDIT, ID_CALC_RECALC}) {
                Command(id);
            }
            // The streamed text is evaluated only when the check fails, that is when dialogs is
            // not empty, so front() has an element to return.
            EXPECT_TRUE(answers.dialogs.empty()) << answers.dialogs.front();
            EXPECT_TRUE(answers.messages.empty());
            EXPECT_EQ(wxWindow::FindWindowByName(ui::kReportFrameName), nullptr);
            EXPECT_EQ(Rows().size(), 1u);
        });
        driver.QueueEnd();
        Command(ID_LINK_ADD);
        EXPECT_EQ(Rows().size(), 1u);
        EXPECT_EQ(answers.unanswered, 0);
        answers.answers.push_back({wxID_NO});
        EXPECT_TRUE(CloseMain());
    });
    EXPECT_EQ(answers.unanswered, 0);
}

// One reply to the save question and its expected outcome. Rows with withFile set also answer the
// file dialog with OK and a path; that makes sense only together with wxID_YES, as no other reply
// leads to the file dialog.
struct SaveQuestionCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores
    // and must be unique among the cases.
    const char* name;
    int answer;
    bool withFile;
    bool replaced;  // the new calculation replaced the changed one
};

// Adds GetParam to the fixture, so the body below runs once for each SaveQuestionCase with a fresh
// fixture.
class SaveQuestion : public MainFrameTest,
                     public ::testing::WithParamInterface<SaveQuestionCase> {};

TEST_P(SaveQuestion, DecidesWhetherANewCalculationReplacesTheChangedOne) {
    const SaveQuestionCase& c = GetParam();
    const std::string file = settingsDir + "/chain.clc";
    RunLibrary([&] {
        NewShaft();
        // Replies are queued in the order the questions come: the save question first, then the
        // file dialog if the reply was Yes.
        answers.answers.push_back({c.answer});
        if (c.withFile) {
            answers.answers.push_back({wxID_OK, file});
        } else if (c.answer == wxID_YES) {
            answers.answers.push_back({wxID_CANCEL});
        }
        Command(ID_CALC_NEW);
        EXPECT_THAT(answers.messages, ElementsAre("Сохранить изменения?"));
        // A message box counts as a dialog too. Yes gives 2, the question and the file dialog;
        // Cancel and No give 1.
        EXPECT_EQ(answers.dialogs.size(), c.answer == wxID_YES ? 2u : 1u);
        EXPECT_EQ(Rows().empty(), c.replaced);
        // The file may appear only if the user agreed and also confirmed the path. For
        // YesButDialogCancelled the expression is true && false, so no file is expected.
        EXPECT_EQ(std::filesystem::exists(file), c.answer == wxID_YES && c.withFile);
        // A kept calculation is still changed, so closing asks again and needs a reply. A replaced
        // one is new and unchanged, and closing must ask nothing.
        if (!c.replaced) {
            answers.answers.push_back({wxID_NO});
        }
        EXPECT_TRUE(CloseMain());
    });
    EXPECT_EQ(answers.unanswered, 0);
}

// Cancelling the file dialog has to count as cancelling the whole command: the old calculation
// stays, just as with Cancel in the question itself.
INSTANTIATE_TEST_SUITE_P(Answers, SaveQuestion,
                         ::testing::Values(SaveQuestionCase{"Cancel", wxID_CANCEL, false, false},
                                           SaveQuestionCase{"No", wxID_NO, false, true},
                                           SaveQuestionCase{"YesAndSaved", wxID_YES, true, true},
                                           SaveQuestionCase{"YesButDialogCancelled", wxID_YES,
                                                            false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFrameTest, TitleNamesTheCalculationAfterNewSaveAndOpen) {
    // Typed without an extension on purpose; the title, the file opened later and the stored
    // setting must all carry ".clc".
    const std::string typed = settingsDir + "/part";
    RunLibrary([&] {
        Command(ID_CALC_NEW);
        EXPECT_EQ(MainFrame()->GetTitle().utf8_string(), kTitle + " - [Новый расчет]");
        QueuePicks(shaft.Steps());
        Command(ID_LINK_ADD);
        answers.answers.push_back({wxID_OK, typed});
        Command(ID_CALC_SAVE);
        EXPECT_EQ(MainFrame()->GetTitle().utf8_string(), kTitle + " - [part.clc]");
        ASSERT_EQ(answers.fileWildcards.size(), 1u);
        EXPECT_EQ(answers.fileWildcards[0], "Файлы расчета (*.clc)|*.clc|Все файлы (*.*)|*.*");

        // No reply is queued here: the calculation has just been saved, so starting a new one must
        // not ask.
        Command(ID_CALC_NEW);
        EXPECT_TRUE(Rows().empty());
        answers.answers.push_back({wxID_OK, typed + ".clc"});
        Command(ID_CALC_OPEN);
        EXPECT_EQ(MainFrame()->GetTitle().utf8_string(), kTitle + " - [part.clc]");
        EXPECT_EQ(Rows().size(), 3u);
        EXPECT_TRUE(CloseMain());
    });
    EXPECT_EQ(answers.unanswered, 0);
    // Read after the run. The setting holds the full path of the file, extension included, not
    // just its directory.
    EXPECT_EQ(ReadTuneString(SettingsFile(), kTuneSection, "csDefaultDir", ""), typed + ".clc");
}

TEST_F(MainFrameTest, TheListFillsTheSpaceBetweenTheBars) {
    RunLibrary([&] {
        Command(ID_CALC_NEW);
        // Grows and then shrinks the window, so the layout has to follow in both directions.
        for (const wxSize size : {wxSize(500, 300), wxSize(900, 640), wxSize(420, 260)}) {
            MainFrame()->SetSize(size);
            // The window system answers the new size asynchronously.
            ASSERT_TRUE(FlushUntil([&] {
                return MainFrame()->GetStatusBar()->GetSize().x == MainFrame()->GetClientSize().x;
            }));
            const wxRect list = List()->GetScreenRect();
            const wxRect bar = ToolBar()->GetScreenRect();
            const wxRect status = MainFrame()->GetStatusBar()->GetScreenRect();
            // wxRect's bottom is the last row inside the rectangle, hence the + 1. A bar at top 0
            // with height 30 has bottom 29, and the list must start at 30, with neither gap nor
            // overlap.
            EXPECT_EQ(list.GetTop(), bar.GetBottom() + 1) << size.x << "x" << size.y;
            EXPECT_EQ(list.GetBottom() + 1, status.GetTop()) << size.x << "x" << size.y;
            EXPECT_EQ(list.GetWidth(), MainFrame()->GetClientSize().x);
        }
        EXPECT_TRUE(CloseMain());
    });
}

TEST_F(MainFrameTest, AWholeChainIsPickedCalculatedAndWrittenBack) {
    // Declared outside the lambda because the file is checked after the run has ended.
    std::string screenshot;
    RunLibrary([&] {
        NewShaft();
        Command(ID_CALC_RECALC);
        const auto rows = Rows();
        ASSERT_EQ(rows.size(), 4u);
        int closing = -1;
        for (int row = 0; row < 4; ++row) {
            const bool red = List()->GetItemTextColour(row) == wxColour(255, 0, 0);
            if (red) {
                closing = row;
            }
            EXPECT_NE(rows[static_cast<size_t>(row)][6], "?");
        }
        // Must stop here if no red row was found: -1 cast to size_t would index far outside rows.
        ASSERT_NE(closing, -1);
        // The name is left open, as it depends on the picking order. The numbers belong together:
        // 0.141 - (-0.070) = 0.211.
        EXPECT_THAT(rows[static_cast<size_t>(closing)],
                    ElementsAre(::testing::_, "60.000", "", "0.141", "-0.070", "0.211", "+"));
        // Taken before the command, so that the comparison below shows the dimension text in the
        // drawing really changed.
        const nimbor::model::DimTextLines before = DimensionText(*drawing, shaft.overall);
        SelectRow(closing);
        Command(ID_DOC_APPLY);
        EXPECT_FALSE(DimensionText(*drawing, shaft.overall) == before);
        // Clears the selection so that the closing row is not highlighted in the screenshot.
        List()->SetItemState(closing, 0, wxLIST_STATE_SELECTED);
        screenshot = SaveScreenshot("main_frame_calculated");
        answers.answers.push_back({wxID_NO});
        EXPECT_TRUE(CloseMain());
    });
    EXPECT_TRUE(std::filesystem::exists(screenshot));
}

TEST_F(MainFrameTest, HeaderClicksSortAndMoveTheTriangle) {
    RunLibrary([&] {
        NewShaft();
        // Names A1..A4 as picked; the list starts by names, descending.
        EXPECT_EQ(SortMark(), std::make_pair(0, false));
        // Reads the names from the list on each call, so every use sees the current order.
        auto names = [&] {
            std::vector<std::string> n;
            for (const auto& row : Rows()) {
                n.push_back(row[0]);
            }
            return n;
        };
        // Sends the header click as an event to the list instead of moving the mouse; Flush lets
        // pending work finish before the triangle and the rows are read.
        auto click = [&](int column) {
            wxListEvent event(wxEVT_LIST_COL_CLICK, List()->GetId());
            event.SetEventObject(List());
            event.m_col = column;
            List()->ProcessWindowEvent(event);
            Flush();
        };
        std::vector<std::string> descending = names();
        EXPECT_TRUE(std::is_sorted(descending.rbegin(), descending.rend()));
        click(0);
        EXPECT_EQ(SortMark(), std::make_pair(0, true));
        const std::vector<std::string> ascending = names();
        EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end()));
        EXPECT_EQ(ascending.size(), 4u);
        // A click on another column starts descending again, although column 0 was ascending; a
        // second click on the same column turns the order round.
        click(1);
        EXPECT_EQ(SortMark(), std::make_pair(1, false));
        // Before a calculation the closing link has no values: its "*" comes first.
        EXPECT_EQ(Rows()[0][1], "*");
        click(1);
        EXPECT_EQ(SortMark(), std::make_pair(1, true));
        // Ascending order puts the "*" into the last of the four rows, index 3.
        EXPECT_EQ(Rows()[3][1], "*");
        // The order survives a new calculation of the same run.
        answers.answers.push_back({wxID_NO});
        Command(ID_CALC_NEW);
        EXPECT_EQ(SortMark(), std::make_pair(1, true));
        EXPECT_TRUE(CloseMain());
    });
}

TEST_F(MainFrameTest, RenamingInPlaceDropsTrailingBlanksAndRefusesCommas) {
    RunLibrary([&] {
        NewShaft();
        const int row = RowOfName("A1");
        ASSERT_NE(row, -1);
        auto rename = [&](const char* text) {
            SelectRow(RowOfName(List()->GetItemText(row).utf8_string()));
            Command(ID_LINK_RENAME);
            ASSERT_NE(List()->GetEditControl(), nullptr);
            List()->GetEditControl()->SetValue(wxString::FromUTF8(text));
            List()->EndEditLabel(false);
            Flush();
        };
        // The order is fixed: the command opens the editor on the selected row, so the row is
        // selected first, and the editor exists only between the command and EndEditLabel.
        SelectRow(row);
        Command(ID_LINK_RENAME);
        ASSERT_NE(List()->GetEditControl(), nullptr);
        List()->GetEditControl()->SetValue("  X  ");
        // The argument means "cancel", so false accepts the typed text.
        List()->EndEditLabel(false);
        Flush();
        // Only the end is trimmed: "  X  " becomes "  X", with its two leading blanks kept.
        EXPECT_NE(RowOfName("  X"), -1);
        EXPECT_EQ(RowOfName("A1"), -1);

        // Replies to the message that refuses the comma; it must be queued before the edit ends.
        answers.answers.push_back({wxID_OK});
        SelectRow(RowOfName("  X"));
        Command(ID_LINK_RENAME);
        ASSERT_NE(List()->GetEditControl(), nullptr);
        List()->GetEditControl()->SetValue("B,1");
        List()->EndEditLabel(false);
        Flush();
        // A refused name leaves the link under its former one.
        EXPECT_NE(RowOfName("  X"), -1);
        EXPECT_THAT(answers.messages, ElementsAre("Наименование звена не может содержать запятую"));
        (void)rename;
        answers.answers.push_back({wxID_NO});
        EXPECT_TRUE(CloseMain());
    });
    EXPECT_EQ(answers.unanswered, 0);
}

TEST_F(MainFrameTest, ASecondEntryDuringARunOpensNoSecondWindow) {
    RunLibrary([&] {
        // Calls the entry while the first run is still active; it has to return without starting a
        // loop of its own, which the title count after the run confirms.
        CallLibraryEntry();
        int frames = 0;
        for (wxWindow* window : wxTopLevelWindows) {
            frames += window->GetName() == ui::kMainFrameName ? 1 : 0;
        }
        EXPECT_EQ(frames, 1);
        EXPECT_TRUE(CloseMain());
    });
    EXPECT_THAT(driver.loopTitles.size(), 1u);
}

TEST_F(MainFrameTest, WithoutADrawingTheRunEndsWithTheDocumentMessage) {
    context->Session().Close(drawing->Reference());
    // The entry is called directly, not through RunLibrary, since no window appears that a lambda
    // could work on. The only thing to answer is the message.
    answers.answers.push_back({wxID_OK});
    CallLibraryEntry();
    EXPECT_THAT(answers.messages,
                ElementsAre("Документ не активизирован или не является чертежом/фрагментом"));
    EXPECT_TRUE(driver.loopTitles.empty());
    EXPECT_EQ(MainFrame(), nullptr);
    // A run that ends this early must not save settings either.
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(MainFrameTest, PlacementIsStoredAndRestoredInTheNextRun) {
    RunLibrary([&] {
        MainFrame()->SetSize(wxRect(40, 50, 530, 330));
        // Lets the new size take effect before closing stores it.
        Flush();
        EXPECT_TRUE(CloseMain());
    });
    const std::optional<WindowPlacement> stored = ReadPlacement(SettingsFile());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->length, 44);
    EXPECT_EQ(stored->showCmd, 1);
    // The record holds edges, not sizes, so the width is right minus left: 530 as set above. The
    // position is not compared.
    EXPECT_EQ(stored->normalRight - stored->normalLeft, 530);
    EXPECT_EQ(stored->normalBottom - stored->normalTop, 330);
    RunLibrary([&] {
        EXPECT_EQ(MainFrame()->GetSize(), wxSize(530, 330));
        EXPECT_TRUE(CloseMain());
    });
}

// Hand-edited or stale records: the window must come up where the user can see and move it.
TEST_F(MainFrameTest, StoredPlacementOffTheDisplaysOrOfAbsurdSizeIsNotApplied) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The first rectangle is wider than int32_t can express, the second has a normal 800 by 600
    // size but lies far off, and the third starts on screen but is 100000 wide.
    const std::array<std::array<int32_t, 4>, 3> rects = {{
        {kMin, kMin, kMax, kMax},
        {5000, 5000, 5800, 5600},
        {0, 0, 100000, 600},
    }};
    // No run has created the directory yet, and the record is written before the first one.
    std::filesystem::create_directories(settingsDir + "/nimbor");
    for (const auto& [left, top, right, bottom] : rects) {
        // Adds the rectangle to any failure message, as all three pass through the same checks.
        SCOPED_TRACE(std::to_string(left) + " " + std::to_string(top) + " " +
                     std::to_string(right) + " " + std::to_string(bottom));
        WindowPlacement wp;
        wp.showCmd = 1;
        wp.normalLeft = left;
        wp.normalTop = top;
        wp.normalRight = right;
        wp.normalBottom = bottom;
        ASSERT_TRUE(WritePlacement(SettingsFile(), wp));
        RunLibrary([&] {
            const wxRect shown = MainFrame()->GetRect();
            const wxRect screen = wxDisplay(0u).GetGeometry();
            EXPECT_TRUE(screen.Intersects(shown)) << shown.x << "," << shown.y;
            EXPECT_LE(shown.width, screen.width);
            EXPECT_LE(shown.height, screen.height);
            EXPECT_TRUE(CloseMain());
        });
        // Closing stores the placement again, so the bad record must have been replaced by a
        // usable one.
        const std::optional<WindowPlacement> stored = ReadPlacement(SettingsFile());
        ASSERT_TRUE(stored.has_value());
        // Widened before subtracting: if the first rectangle were still stored, the difference
        // would be 4294967295, which overflows int32_t.
        EXPECT_LE(int64_t{stored->normalRight} - stored->normalLeft, 32767);
        EXPECT_GT(stored->normalRight, stored->normalLeft);
    }
}

// The user protected the settings file: the run leaves it as it is and says nothing.
TEST_F(MainFrameTest, ReadOnlySettingsFileIsLeftAloneWithoutAWord) {
    namespace fs = std::filesystem;
    fs::create_directories(settingsDir + "/nimbor");
    const std::string content = "[Tune]\n_csRound=0500000005\n";
    // The stream is a temporary, so it is written out and closed at the end of this statement,
    // before the file becomes read-only.
    std::ofstream(SettingsFile(), std::ios::binary) << content;
    fs::permissions(SettingsFile(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    RunLibrary([&] {
        // Moves the window so that the run has a placement to store, different from the default.
        MainFrame()->SetSize(wxRect(40, 50, 530, 330));
        EXPECT_TRUE(CloseMain());
    });
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_TRUE(hostMessages.empty());
    // Compared byte for byte, so even a rewrite with equivalent settings would be noticed.
    EXPECT_EQ(ReadFileBytes(SettingsFile()), content);
}

// Neither XDG_CONFIG_HOME nor HOME: the host names no directory, and the run goes on with the
// defaults instead of writing a settings file at the root of the file system.
TEST_F(MainFrameTest, WithoutASettingsDirectoryTheRunWritesNoSettingsFile) {
    const std::string rootFile = "/DimChain.cfg";
    if (std::filesystem::exists(rootFile)) {
        GTEST_SKIP() << rootFile << " exists already; it is not this test's to judge";
    }
    // Copied into a string because the pointer from getenv need not stay valid once the variable
    // is removed.
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    RunLibrary([&] {
        EXPECT_NE(MainFrame(), nullptr);
        EXPECT_TRUE(CloseMain());
    });
    // HOME is restored before the checks, so a failing check cannot leave the rest of the process
    // without it.
    if (!home.empty()) {
        setenv("HOME", home.c_str(), 1);
    }
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_TRUE(hostMessages.empty());
    // The result is kept and the file removed before the check; a file left behind would make this
    // test skip itself next time.
    const bool written = std::filesystem::exists(rootFile);
    if (written) {
        std::filesystem::remove(rootFile);
    }
    EXPECT_FALSE(written);
}

TEST_F(MainFrameTest, HelpOpensTheBookInstalledBesideTheLibrary) {
    RunLibrary([&] {
        Command(ID_HELP_FINDER);
        wxWindow* help = nullptr;
        for (wxWindow* window : wxTopLevelWindows) {
            // The help window is found by elimination: a visible frame that is neither the main
            // frame nor the host's window.
            if (window->IsKindOf(wxCLASSINFO(wxFrame)) && window != MainFrame() &&
                window != hostWindow && window->IsShown()) {
                help = window;
            }
        }
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(answers.messages.empty());
        // Forced, so the help window cannot refuse to close, and done before the main window ends
        // the run.
        help->Close(true);
        EXPECT_TRUE(CloseMain());
    });
}

}  // namespace
}  // namespace dimchain::testing
