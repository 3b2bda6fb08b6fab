// The report window of the running library as its user works it: its own file commands, the
// columns of the text on screen and the Find dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/fdrepdlg.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "common/tune_settings.h"
#include "res/ids.h"
#include "tests/support/file_bytes.h"
#include "tests/ui/support/gui_host.h"
#include "ui/window_names.h"

namespace dimchain::testing {
namespace {

using namespace res;

// Runs the report window inside the live library and checks it through what a user can reach: menu
// events, simulated keys and the text on screen. Each test does its work in a function passed to
// RunLibrary, opens the report with OpenReport and ends with CloseAll. Dialogs take their answers
// from the shared queue `answers.answers`, so an answer has to be queued before the action that
// opens its dialog. Flush or FlushUntil then lets the window handle pending events before anything
// is checked.
class ReportTest : public GuiHostTest {
protected:
    // A calculated chain and its report.
    void OpenReport() {
        PickShaftChain();
        Command(ID_CALC_RECALC);
        Command(ID_CALC_REPORT);
        Flush();
    }
    // Looks the window up by name on every call instead of keeping a pointer, so it gives null
    // once the report has closed. CloseAll and the closing tests rely on that.
    static wxFrame* Report() {
        return dynamic_cast<wxFrame*>(wxWindow::FindWindowByName(ui::kReportFrameName));
    }
    static wxTextCtrl* View() {
        return dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(ui::kReportTextName));
    }
    // Types `text` at the end of the report as the user would, with the keyboard.
    static void TypeIntoReport(const std::string& text) {
        Report()->Raise();
        View()->SetFocus();
        // Simulated keys go to whichever window has the focus, so typing before this wait succeeds
        // could send them elsewhere. A failed ASSERT leaves only this helper; the calling test
        // goes on.
        ASSERT_TRUE(FlushUntil([&] { return wxWindow::FindFocus() == View(); }));
        // The text has to land at the very end, because both the wait below and the callers'
        // expected file contents are the old text plus `text`.
        View()->SetInsertionPointEnd();
        wxUIActionSimulator input;
        input.Text(text.c_str());
        ASSERT_TRUE(
            FlushUntil([&] { return View()->GetValue().EndsWith(wxString::FromUTF8(text)); }));
    }
    // Writes the settings the next run loads: the save question on closing a changed report.
    void SetClosePrompt(int closePrompt) {
        std::filesystem::create_directories(settingsDir + "/nimbor");
        ASSERT_TRUE(WriteTuneInt(settingsDir + "/nimbor/DimChain.cfg", kTuneSection, "bClosePrompt",
                                 closePrompt));
    }
    void CloseAll() {
        if (Report() != nullptr) {
            // With an unchanged report no question takes this answer. It then stays in the queue
            // and serves the main window's question, which gets the same No.
            answers.answers.push_back({wxID_NO, {}, {}});
            Report()->Close();
            Flush();
        }
        answers.answers.push_back({wxID_NO, {}, {}});
        EXPECT_TRUE(CloseMain());
    }
};

TEST_F(ReportTest, FileCommandsStayEnabledWhileTheHostDisablesItsOwn) {
    // A host that keeps its documents put while a library runs, as the drawing program does.
    for (int id : {wxID_SAVE, wxID_PRINT, wxID_CLOSE, wxID_EXIT}) {
        // Update events climb from a window to its parents, so a report that left these ids
        // unanswered could pick up the host's disabled state.
        hostWindow->Bind(
            wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, id);
    }
    const std::string saved = settingsDir + "/report.txt";
    RunLibrary([&] {
        OpenReport();
        ASSERT_NE(Report(), nullptr);
        wxMenuBar* bar = Report()->GetMenuBar();
        // Refreshes the item states at once; without it IsEnabled could report what was set before
        // the host's handlers had their say.
        bar->UpdateMenus();
        // Gathers labels instead of a count, so that a failure names the disabled items.
        std::vector<std::string> disabled;
        for (const wxMenuItem* item : bar->GetMenu(0)->GetMenuItems()) {
            if (!item->IsSeparator() && !item->IsEnabled()) {
                disabled.push_back(item->GetItemLabelText().utf8_string());
            }
        }
        EXPECT_THAT(disabled, ::testing::IsEmpty());

        // Ctrl+S in the report saves it.
        Report()->Raise();
        View()->SetFocus();
        EXPECT_TRUE(FlushUntil([&] { return wxWindow::FindFocus() == View(); }));
        answers.answers.push_back({wxID_OK, saved, {}});
        wxUIActionSimulator input;
        input.Char('s', wxMOD_CONTROL);
        EXPECT_TRUE(FlushUntil([&] { return std::filesystem::exists(saved); }));
        EXPECT_EQ(testing::ReadFileBytes(saved), View()->GetValue().utf8_string());
        EXPECT_EQ(testing::ReadFileBytes(saved).back(), '\n')
            << "the report's last line break is kept";
        CloseAll();
    });
}

TEST_F(ReportTest, SaveAsksForATextFileOnceThenSavesThereAndNamesTheWindowAfterIt) {
    const std::string chosen = settingsDir + "/отчет";  // the extension is added
    RunLibrary([&] {
        OpenReport();
        ASSERT_NE(Report(), nullptr);
        EXPECT_EQ(Report()->GetTitle().utf8_string(), "Отчет");
        // Taken before the first save, as the expected content of both: `built` alone, then
        // `built` with "note" after it.
        const std::string built = View()->GetValue().utf8_string();
        answers.answers.push_back({wxID_OK, chosen, {}});
        wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
        Report()->ProcessWindowEvent(save);
        Flush();
        ASSERT_EQ(answers.fileWildcards.size(), 1u);
        EXPECT_EQ(answers.fileWildcards[0], "Текстовые файлы (*.txt)|*.txt");
        EXPECT_EQ(testing::ReadFileBytes(chosen + ".txt"), built);
        EXPECT_EQ(Report()->GetTitle().utf8_string(), "отчет.txt - Отчет");

        TypeIntoReport("note");
        EXPECT_TRUE(View()->IsModified());
        Report()->ProcessWindowEvent(save);
        Flush();
        EXPECT_EQ(answers.fileWildcards.size(), 1u) << "a saved report asks for no file again";
        EXPECT_EQ(testing::ReadFileBytes(chosen + ".txt"), built + "note");
        EXPECT_FALSE(View()->IsModified());
        EXPECT_EQ(answers.unanswered, 0);
        CloseAll();
    });
}

struct CloseCase {
    const char* what;
    // With 1 a changed report asks before closing; with 0 it closes without a question and the
    // typed text is not saved.
    int closePrompt;
    bool typed;
    std::vector<int> answers;  // the question's answer, then the file dialog's
    bool asked;
    // False when the user backs out at either dialog: Cancel to the question, or Yes followed by
    // Cancel in the file dialog.
    bool closed;
    bool saved;
};

// ReportTest already brings the gtest base class, so only the parameter interface is added here.
class ReportCloseTest : public ReportTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ReportCloseTest, ClosingAChangedReportAsksAndDoesWhatTheAnswerSays) {
    const CloseCase c = GetParam();
    // Has to come before RunLibrary, since the library reads the setting when it starts.
    SetClosePrompt(c.closePrompt);
    const std::string chosen = settingsDir + "/closing.txt";
    RunLibrary([&] {
        OpenReport();
        ASSERT_NE(Report(), nullptr);
        if (c.typed) {
            TypeIntoReport("note");
        }
        // The report's questions are its own: they stand over the report window.
        const wxWindow* report = Report();
        wxWindow* owner = nullptr;
        for (int button : c.answers) {
            answers.answers.push_back(
                {button, chosen, [&owner](wxDialog& dialog) { owner = dialog.GetParent(); }});
        }
        // The window's own exit command, which closes as its close box does.
        wxCommandEvent exit(wxEVT_MENU, wxID_CLOSE);
        Report()->ProcessWindowEvent(exit);
        Flush();
        EXPECT_EQ(answers.messages, c.asked
                                        ? std::vector<std::string>{"Сохранить изменения в Отчет?"}
                                        : std::vector<std::string>{});
        // An empty queue shows that every expected dialog opened: for "yes" both the question and
        // the file dialog took an answer.
        EXPECT_TRUE(answers.answers.empty());
        if (c.asked) {
            // Compares addresses only. After Yes or No the report may already be destroyed, so
            // `report` must not be dereferenced here. With two dialogs, `owner` is the parent of
            // the later one.
            EXPECT_EQ(owner, report);
        }
        EXPECT_EQ(Report() == nullptr, c.closed);
        EXPECT_EQ(std::filesystem::exists(chosen), c.saved);
        if (c.saved) {
            EXPECT_NE(testing::ReadFileBytes(chosen).find("note"), std::string::npos);
        }
        answers.messages.clear();
        CloseAll();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReportCloseTest,
    ::testing::Values(CloseCase{"unchanged", 1, false, {}, false, true, false},
                      CloseCase{"no question", 0, true, {}, false, true, false},
                      CloseCase{"no", 1, true, {wxID_NO}, true, true, false},
                      CloseCase{"cancel", 1, true, {wxID_CANCEL}, true, false, false},
                      CloseCase{"yes", 1, true, {wxID_YES, wxID_OK}, true, true, true},
                      CloseCase{
                          "yes, no file", 1, true, {wxID_YES, wxID_CANCEL}, true, false, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c != 0; ++c) {
            // Test names may hold only letters, digits and underscores: "yes, no file" becomes
            // "yes__no_file". The cast keeps negative char values away from isalnum, where they
            // are undefined.
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

// The screen column where each character would stand in a fixed-pitch editor with 8-column tabs.
std::vector<int> EditorColumns(const std::wstring& line) {
    std::vector<int> columns;
    int column = 0;
    for (wchar_t c : line) {
        columns.push_back(column);
        // A tab moves to the next multiple of 8, and by a full 8 when already on one: from column
        // 2 to 8, from 8 to 16. So "ab\tc" gives 0, 1, 2, 8.
        column = c == L'\t' ? (column / 8 + 1) * 8 : column + 1;
    }
    return columns;
}

TEST_F(ReportTest, TabbedColumnsLineUpAsInAFixedPitchEditor) {
    RunLibrary([&] {
        OpenReport();
        wxTextCtrl* view = View();
        ASSERT_NE(view, nullptr);
        // Wide enough to keep the lines from wrapping; a wrapped character would be measured from
        // a new left edge.
        Report()->SetSize(1200, 600);
        Flush();
        wxClientDC dc(view);
        dc.SetFont(view->GetFont());
        // Text extents are whole pixels, so averaging over 80 characters keeps the rounding error
        // in one cell's width small.
        const double cell = dc.GetTextExtent(wxString('0', 80)).x / 80.0;
        const std::wstring text = view->GetValue().ToStdWstring();
        // Counted so that a report without tabs cannot pass by checking nothing.
        int checked = 0;
        long lineStart = 0;
        std::wistringstream lines(text);
        // The added 1 is the line break that getline drops: a 5-character line at 0 puts the next
        // at 6. Being in the loop header, the step also runs for lines skipped by `continue`.
        for (std::wstring line; std::getline(lines, line); lineStart += long(line.size()) + 1) {
            if (line.find(L'\t') == std::wstring::npos) {
                continue;
            }
            const std::vector<int> columns = EditorColumns(line);
            const wxPoint first = view->PositionToCoords(lineStart);
            ASSERT_NE(first, wxDefaultPosition);
            for (size_t i = 1; i < line.size(); ++i) {
                // Only the first character after a run of tabs is checked. In "a\t\tb" that is b
                // alone, expected at column 16.
                if (line[i - 1] != L'\t' || line[i] == L'\t') {
                    continue;
                }
                const wxPoint at = view->PositionToCoords(lineStart + long(i));
                ASSERT_NE(at, wxDefaultPosition);
                const double shown = (at.x - first.x) / cell;
                // Offsets from the line's first character cancel the margin. A tolerance of 0.3
                // cell forgives pixel rounding but not a shift of one column.
                EXPECT_NEAR(shown, columns[i], 0.3)
                    << wxString(line).utf8_string() << " at character " << i;
                ++checked;
            }
        }
        // The method line, the link lines and the results all have tabs.
        EXPECT_GE(checked, 10);
        CloseAll();
    });
}

// The Find dialog of the report and the controls a user sets in it.
struct FindDialog {
    wxFindReplaceDialog* dialog = nullptr;
    wxTextCtrl* text = nullptr;
    std::vector<wxCheckBox*> checks;  // whole word, then match case
    wxRadioBox* direction = nullptr;  // up, down

    // Leaves the pointers null when no dialog or control is found, so callers check them before
    // Search, which uses them all unchecked.
    static FindDialog Open(wxFrame& report) {
        wxCommandEvent find(wxEVT_MENU, wxID_FIND);
        report.ProcessWindowEvent(find);
        GuiHostTest::Flush();
        FindDialog found;
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<wxFindReplaceDialog*>(window)) {
                found.dialog = dialog;
            }
        }
        if (found.dialog != nullptr) {
            found.Collect(found.dialog);
        }
        return found;
    }
    // Walks the children depth first, since controls may sit inside nested panels. The first text
    // field is kept, and the check boxes stay in the order met, which the indexes in Search depend
    // on.
    void Collect(wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            if (auto* edit = dynamic_cast<wxTextCtrl*>(child); edit != nullptr && text == nullptr) {
                text = edit;
            } else if (auto* check = dynamic_cast<wxCheckBox*>(child)) {
                checks.push_back(check);
            } else if (auto* radio = dynamic_cast<wxRadioBox*>(child)) {
                direction = radio;
            }
            Collect(child);
        }
    }
    void Search(const std::string& what, bool down, bool wholeWord) {
        text->SetValue(wxString::FromUTF8(what));
        checks[0]->SetValue(wholeWord);
        checks[1]->SetValue(false);
        direction->SetSelection(down ? 1 : 0);
        wxCommandEvent click(wxEVT_BUTTON, wxID_FIND);
        // A real click carries its button as the event's source, so the made-up one does too.
        click.SetEventObject(dialog->FindWindow(wxID_FIND));
        dialog->FindWindow(wxID_FIND)->ProcessWindowEvent(click);
        GuiHostTest::Flush();
    }
};

TEST_F(ReportTest, FindFollowsDirectionAndWholeWord) {
    RunLibrary([&] {
        OpenReport();
        wxTextCtrl* view = View();
        ASSERT_NE(view, nullptr);
        // The user may edit the report; here it holds only names.
        view->SetValue("A1 A12 A1 A12");
        // The names start at 0, 3, 7 and 10. With the caret at 0, the first downward search can
        // match the very first name.
        view->SetInsertionPoint(0);
        FindDialog find = FindDialog::Open(*Report());
        ASSERT_NE(find.dialog, nullptr);
        ASSERT_NE(find.text, nullptr);
        ASSERT_EQ(find.checks.size(), 2u);
        ASSERT_NE(find.direction, nullptr);
        EXPECT_EQ(find.direction->GetSelection(), 1) << "the search starts downwards";

        struct Step {
            const char* what;
            bool down;
            bool wholeWord;
            long selectedFrom;
        };
        // Each step goes on from the selection the previous one left, so their order matters.
        // Whole-word A1 jumps from 0 to 7, past the A12 at 3; without whole word it also matches
        // inside the A12 at 10. The second upward whole-word search starts at 0, finds nothing
        // above and wraps round to 7.
        const std::vector<Step> steps = {
            {"A1", true, true, 0},    {"A1", true, true, 7},   {"A1", true, false, 10},
            {"A1", false, false, 7},  {"A1", false, true, 0},  {"A1", false, true, 7},
            {"A12", false, false, 3}, {"A12", true, true, 10},
        };
        for (const Step& step : steps) {
            find.Search(step.what, step.down, step.wholeWord);
            long from = -1;
            long to = -1;
            view->GetSelection(&from, &to);
            EXPECT_EQ(from, step.selectedFrom)
                << step.what << (step.down ? " down" : " up") << (step.wholeWord ? " word" : "");
            // The selection covers just the searched text, even inside a longer name: A1 found in
            // A12 selects two characters.
            EXPECT_EQ(to - from, long(std::string(step.what).size()));
        }
        find.dialog->Close(true);
        CloseAll();
    });
}

}  // namespace
}  // namespace dimchain::testing
