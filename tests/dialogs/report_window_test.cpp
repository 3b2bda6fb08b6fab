/*
 * Exercises the report window through its public functions, its menu commands and its document.
 * Each test shows a report for one of two small chains and compares the window's text with what
 * BuildReportText gives for the same chain and settings. Questions and error messages go through a
 * prompt service whose boxes are answered by the modal script. There is at most one report frame,
 * and like the settings it is global, so the fixture closes it before the next test starts.
 * Closing takes effect in idle processing, which the tests trigger themselves.
 */
#include "ui/report_window.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdio>

#include "common/tune_settings.h"
#include "engine/chain_calc.h"
#include "host/calc_settings.h"
#include "report/report_text.h"
#include "tests/dialogs/modal_script.h"
#include "tests/support/chain_builder.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"
#include "ui/report_resources.h"
#include "ui/report_window_classes.h"
#include "ui/window_names.h"
#include "ui/wx_prompts.h"

namespace dimchain {
namespace {

using testing::AddDimensionLink;
using testing::ModalScript;

// A report must be on show, since the frame is used without a check. The reference becomes invalid
// once the window is destroyed.
wxTextCtrl& ReportView() {
    auto* view =
        dynamic_cast<wxTextCtrl*>(FindReportFrame()->FindWindow(wxString(ui::kReportTextName)));
    if (view == nullptr)
        throw std::runtime_error("no report view");
    return *view;
}

void SendCommand(int command) {
    wxCommandEvent event(wxEVT_MENU, command);
    // Handled before the call returns, so a test can check the result directly unless the handler
    // postpones its work.
    FindReportFrame()->ProcessWindowEvent(event);
}

class ReportWindowTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the prompt service already exists when its
    // address is handed out.
    ReportWindowTest() {
        // The report asks through the library's prompt service, whose boxes the script answers.
        SetPromptService(&prompts);
        saved_ = TuneSettings();
        TuneSettings().Load("/nonexistent/DimChain.cfg");
        // The lengths fit together: the closing link z spans 0 to 10, which is what remains of a,
        // 0 to 30, without b, 10 to 30.
        AddDimensionLink(first, "z", 0, 10).name = "A3";
        AddDimensionLink(first, "a", 0, 30, 0.1, 0.0).name = "A1";
        AddDimensionLink(first, "b", 10, 30, 0.0, -0.1).name = "A2";
        first.closingKey = "z";
        first.docPath = "/drawings/first.dxf";
        AddDimensionLink(second, "y", 0, 5).name = "B2";
        AddDimensionLink(second, "c", 0, 5, 0.2, 0.0).name = "B1";
        second.closingKey = "y";
        second.docPath = "/drawings/second.dxf";
    }
    ~ReportWindowTest() override {
        // Must come before closing: with the prompt still on, an edited report would ask a
        // question for which no answer is left.
        TuneSettings().bClosePrompt = 0;
        if (wxFrame* frame = FindReportFrame())
            frame->Close(true);
        // Closing a frame merely marks it for deletion. Idle processing deletes it, so the next
        // test does not find this one's window.
        wxTheApp->ProcessIdle();
        SetReportEnableListener(nullptr);
        TuneSettings() = saved_;
        // The service is a member of the fixture, so the global pointer to it is cleared before it
        // is destroyed.
        SetPromptService(nullptr);
    }

    // Edits the report as a user would, so that it counts as changed: the text goes in as the
    // toolkit's text view puts in what is typed.
    static void EditReport() {
        ReportView().SetInsertionPointEnd();
        auto* text = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(ReportView().GetHandle())));
        // The interactive variant respects whether the text is editable, as typing does. The
        // length -1 means that the text runs to its terminating zero.
        gtk_text_buffer_insert_interactive_at_cursor(gtk_text_view_get_buffer(text), "note", -1,
                                                     TRUE);
        ASSERT_TRUE(ReportView().IsModified());
    }

    CChainCalc first;
    CChainCalc second;
    ui::WxPrompts prompts{[] { return FindReportFrame(); }, {}};
    ModalScript script;
    testing::ScratchDir dir;

private:
    CTuneSettings saved_;
};

TEST_F(ReportWindowTest, OneWindowIsReusedForTheNextReport) {
    ShowReport(first, nullptr);
    wxFrame* frame = FindReportFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetName(), ui::kReportFrameName);
    EXPECT_EQ(frame->GetSize(), wxSize(800, 350));
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8("Отчет"));
    EXPECT_EQ(ReportText(), BuildReportText(first, TuneSettings()));
    ShowReport(second, nullptr);
    EXPECT_EQ(FindReportFrame(), frame);
    EXPECT_EQ(ReportText(), BuildReportText(second, TuneSettings()));
    // Guards the comparison above: if both chains gave the same text, a window that was never
    // refilled would pass too.
    EXPECT_NE(ReportText(), BuildReportText(first, TuneSettings()));
}

TEST_F(ReportWindowTest, RebuiltAfterARecalculation) {
    ShowReport(first, nullptr);
    // The question mark stands in the report of a chain that has not been calculated; its absence
    // at the end shows that the text was built again.
    EXPECT_NE(ReportText().find(": Тип ? "), std::string::npos);
    ShowMessages(first.Recalculate(CalcOptionsOf(TuneSettings(), 1)));
    ASSERT_EQ(first.calculated, 1);
    // The chain is the same object with new results, so the window must not take it for a report
    // it already shows.
    ShowReport(first, nullptr);
    EXPECT_EQ(ReportText(), BuildReportText(first, TuneSettings()));
    EXPECT_EQ(ReportText().find(": Тип ? "), std::string::npos);
}

TEST_F(ReportWindowTest, ShowsTheReportInTenPointCourierNew) {
    ShowReport(first, nullptr);
    // A plain text control shows all of its text in its own font.
    const wxFont font = ReportView().GetFont();
    EXPECT_EQ(font.GetFaceName(), "Courier New");
    EXPECT_EQ(font.GetPointSize(), 10);
    EXPECT_FALSE(ReportView().IsModified());  // a new report is no edit
}

// Throws std::bad_cast if the frame is of another class. As with ReportView, a report has to be
// open.
CReportFrame& Frame() {
    return dynamic_cast<CReportFrame&>(*FindReportFrame());
}

TEST_F(ReportWindowTest, SavedAsPlainTextAndAgainToTheSameFile) {
    ShowReport(first, nullptr);
    const std::string path = dir.File("report.txt");
    // Goes to the document directly, so no file dialog appears. The title does not follow by
    // itself here, hence the separate UpdateTitle call.
    ASSERT_TRUE(Frame().Document().SaveAs(path, &Frame()));
    Frame().UpdateTitle();
    EXPECT_EQ(testing::ReadFileBytes(path), BuildReportText(first, TuneSettings()));
    EXPECT_EQ(FindReportFrame()->GetTitle(), wxString::FromUTF8("report.txt - Отчет"));

    EditReport();
    SendCommand(res::kReportSave);  // no second file dialog
    // No file answer was queued, so a dialog asking for a name would be counted here. The document
    // has to remember the path from the first save.
    EXPECT_EQ(script.unexpected, 0);
    EXPECT_NE(ReportText().find("note"), std::string::npos);
    EXPECT_EQ(testing::ReadFileBytes(path), ReportText());
    EXPECT_FALSE(ReportView().IsModified());
}

TEST_F(ReportWindowTest, SaveFailureIsReportedAndTheReportStaysChanged) {
    ShowReport(first, nullptr);
    EditReport();
    script.AnswerMessage(wxID_OK);
    // The folders in this path do not exist, so the file cannot be created.
    EXPECT_FALSE(Frame().Document().SaveAs(dir.File("missing/folder/report.txt"), &Frame()));
    EXPECT_TRUE(script.Finished());
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0],
              "Не удалось сохранить отчет в файл " + dir.File("missing/folder/report.txt"));
    // Since the flag survives the failed save, closing the window later can still ask about the
    // changes.
    EXPECT_TRUE(ReportView().IsModified());
}

// The editing commands of the window's menu change the report as typing does; the others do not.
TEST_F(ReportWindowTest, EditingCommandsCountAsChanges) {
    struct Case {
        int command;
        bool changes;
    };
    const Case cases[] = {{res::kReportCut, true},
                          {res::kReportClear, true},
                          {res::kReportCopy, false},
                          {res::kReportSelectAll, false}};
    for (const Case& c : cases) {
        // Showing the report again restores the full text and clears the modified flag, so no row
        // is affected by the one before.
        ShowReport(first, nullptr);
        // Cut, clear and copy work on the selection, so ten characters are selected for them.
        ReportView().SetSelection(0, 10);
        SendCommand(c.command);
        // Lets events that the command left in the queue run before the result is read.
        wxTheApp->Yield(true);
        EXPECT_EQ(ReportView().IsModified(), c.changes) << c.command;
        // One comparison serves both kinds of row: the text must be shorter after cut and clear,
        // and must not be after copy and select all.
        EXPECT_EQ(ReportText().size() < BuildReportText(first, TuneSettings()).size(), c.changes)
            << c.command;
    }
}

struct CloseCase {
    int closePrompt;
    bool edited;
    int answer;  // wxID_NONE: no question expected
    // Whether the window is expected to be gone afterwards.
    bool closed;
};

class ReportCloseTest : public ReportWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ReportCloseTest, ClosingAsksOnlyWhenTheSettingsWantIt) {
    const CloseCase c = GetParam();
    TuneSettings().bClosePrompt = c.closePrompt;
    ShowReport(first, nullptr);
    if (c.edited)
        EditReport();
    if (c.answer != wxID_NONE)
        script.AnswerMessage(c.answer);
    const std::string path = dir.File("closing.txt");
    if (c.answer == wxID_YES) {
        // Saving clears the modified flag, so a second edit is needed to bring up the question.
        // The first save also gives the report the file name quoted in it.
        ASSERT_TRUE(Frame().Document().SaveAs(path, &Frame()));  // Yes saves to the same file
        EditReport();
    }
    const std::string shown = ReportText();
    CloseReport();
    // Without this the frame would merely be marked for deletion and could still be found below.
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.unexpected, 0);
    // A question must come exactly when the row names an answer, so a needless one fails as well.
    ASSERT_EQ(script.messages.size(), c.answer == wxID_NONE ? 0u : 1u);
    if (c.answer != wxID_NONE) {
        // The report saved once is named by its file, a new one by the window's title.
        EXPECT_EQ(script.messages[0], c.answer == wxID_YES ? "Сохранить изменения в closing.txt?"
                                                           : "Сохранить изменения в Отчет?");
    }
    EXPECT_EQ(FindReportFrame() == nullptr, c.closed);
    if (c.answer == wxID_YES) {
        EXPECT_NE(testing::ReadFileBytes(path).find("note"), std::string::npos);
    }
}

// An edited report closes unasked while the prompt is off, and so does an unedited one while it is
// on. With both conditions met, No and Yes close the window and Cancel keeps it.
INSTANTIATE_TEST_SUITE_P(Prompt, ReportCloseTest,
                         ::testing::Values(CloseCase{0, true, wxID_NONE, true},
                                           CloseCase{1, false, wxID_NONE, true},
                                           CloseCase{1, true, wxID_NO, true},
                                           CloseCase{1, true, wxID_CANCEL, false},
                                           CloseCase{1, true, wxID_YES, true}));

TEST_F(ReportWindowTest, ExitCommandClosesLikeTheCloseBox) {
    TuneSettings().bClosePrompt = 1;
    ShowReport(first, nullptr);
    EditReport();
    script.AnswerMessage(wxID_CANCEL);
    SendCommand(res::kReportExit);
    // The command may leave the closing to a queued event, so the queue and then idle processing
    // run before the checks.
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(script.messages.size(), 1u);
    EXPECT_NE(FindReportFrame(), nullptr);
}

// Whatever the answer to the question, the next report replaces the edited text.
TEST_F(ReportWindowTest, NextReportAsksAboutChangesAndReplacesThemAnyway) {
    TuneSettings().bClosePrompt = 1;
    ShowReport(first, nullptr);
    EditReport();
    // Cancel is the strongest objection a user can make, and the text is replaced all the same.
    script.AnswerMessage(wxID_CANCEL);
    ShowReport(second, nullptr);
    EXPECT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(ReportText(), BuildReportText(second, TuneSettings()));
}

TEST_F(ReportWindowTest, EnabledStateIsMirroredBothWays) {
    std::vector<bool> mirrored;
    SetReportEnableListener([&mirrored](bool enabled) { mirrored.push_back(enabled); });
    ShowReport(first, nullptr);
    {
        // Lives just for this block: its destructor enables the windows again, which gives the
        // second entry in the expected list, false and then true.
        wxWindowDisabler modal;  // what a modal dialog does to every other window
        EXPECT_FALSE(FindReportFrame()->IsEnabled());
    }
    EXPECT_TRUE(FindReportFrame()->IsEnabled());
    EXPECT_EQ(mirrored, (std::vector<bool>{false, true}));
    EnableReport(false);  // from the main frame: followed, not echoed back
    EXPECT_FALSE(FindReportFrame()->IsEnabled());
    EnableReport(true);
    // Still the two entries from the disabler. A report back to the listener would return the main
    // frame's own change to it.
    EXPECT_EQ(mirrored.size(), 2u);
}

TEST_F(ReportWindowTest, PrintsToAFile) {
    ShowReport(first, nullptr);
    const std::string path = dir.File("report.ps");
    wxPrintData data;
    // Output goes to the named file, so the test needs no printer.
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(wxString::FromUTF8(path));
    EXPECT_TRUE(Frame().View().Print(data, false));
    // The content is not compared; a file that is not empty is enough to show that pages were
    // written.
    EXPECT_GT(testing::ReadFileBytes(path).size(), 0u);
}

}  // namespace
}  // namespace dimchain
