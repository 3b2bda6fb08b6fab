// The host program's windows, as GTK shows them, speak Russian only in the C locale and in a
// Russian one alike: the main window with its menus, its message box and both file dialogs.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "host/nimbor_api.h"
#include "nimbor/api/host_control.h"
#include "nimbor/app/drawing_canvas.h"
#include "nimbor/app/host_frame.h"
#include "nimbor/app/host_language.h"
#include "nimbor/app/point_input.h"
#include "tests/support/fail_on_assert.h"
#include "tests/support/russian_labels.h"
#include "tests/ui/support/visible_texts.h"

// Declared by hand with C linkage, as this file includes no header that it names for it.
// ShowSampleFrame calls it for the application object.
extern "C" nimbor::IApplication* CreateNimborObject();

namespace nimbor::app::testing {
namespace {

using dimchain::testing::ForeignWords;
using dimchain::testing::VisibleText;
using dimchain::testing::VisibleTexts;

// Starts the toolkit once for the whole test program and ends it after the last test. A fatal
// failure in SetUp, such as a missing display, keeps the tests from running.
class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Static, since the toolkit may keep pointers into the arguments after SetUp has returned.
        static char arg0[] = "test_nimbor_app_windows";
        static char* argv[] = {arg0, nullptr};
        int argc = 1;
        dimchain::testing::InstallFailingAssertHandler();
        // Must come before GTK starts, so that the settings are kept in memory and not read from
        // the user's stored ones. The last argument 0 leaves a value already set in the
        // environment alone.
        setenv("GSETTINGS_BACKEND", "memory", 0);
        // wxEntryStart uses an application object that is already set, so this comes first.
        // wxEntryCleanup deletes it.
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display: run under xvfb-run";
        // wxEntry would do this step itself. The tests stand in for its main loop, so it is called
        // by hand.
        wxTheApp->CallOnInit();
    }
    void TearDown() override { wxEntryCleanup(); }
};

// Registered while globals are initialised, before main runs the tests. GoogleTest owns the
// environment from then on, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const g_wx =
    ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// Handles queued events without a running main loop. One pass is not enough: idle work can post
// new events, which the next of the 20 rounds picks up.
void Flush() {
    for (int round = 0; round < 20; ++round) {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending()) {
            wxTheApp->Dispatch();
        }
        wxTheApp->ProcessIdle();
    }
}

// Gives one line for each text with foreign words outside `names`, and an empty string when there
// are none. Comparing the result with "" makes a failure print the offending texts and their
// places.
std::string ForeignTexts(const std::vector<VisibleText>& texts,
                         const std::set<std::string>& names = {}) {
    std::ostringstream foreign;
    for (const VisibleText& text : texts) {
        if (!ForeignWords(text.text, names).empty()) {
            foreign << text.where << ": \"" << text.text << "\"\n";
        }
    }
    return foreign.str();
}

std::string Artefact(const std::string& name) {
    const std::string dir = std::string(DIMCHAIN_RUNTIME_DIR) + "/../artefacts";
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

// Reads what each dialog shows on screen and cancels it.
class WalkingHook : public wxModalDialogHook {
public:
    explicit WalkingHook(std::set<std::string> names) : names_(std::move(names)) { Register(); }
    ~WalkingHook() override { Unregister(); }

    std::vector<std::string> foreign;  // one entry a dialog, empty when all was Russian

protected:
    // Any result but wxID_NONE makes ShowModal return it at once without its own modal loop, so
    // the test never waits for a user. A message box is read without being shown.
    int Enter(wxDialog* dialog) override {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            foreign.push_back(ForeignTexts(VisibleTexts(*box)));
            return wxID_OK;
        }
        // Shown without a modal loop and flushed first, so that the texts are read from a dialog
        // that has been laid out and filled.
        dialog->Show();
        Flush();
        foreign.push_back(ForeignTexts(VisibleTexts(*dialog), names_));
        dialog->Hide();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    std::set<std::string> names_;
};

// Splits paths into their parts, so "/home/x" gives "/", "home" and "x". A file dialog may show
// such folder names, which need not be Russian.
std::set<std::string> FolderNames(const std::vector<std::string>& paths) {
    std::set<std::string> names;
    for (const std::string& path : paths) {
        for (const auto& part : std::filesystem::path(path)) {
            names.insert(part.string());
        }
    }
    return names;
}

// The host's window on the one application object, shown with a drawing of another program
// open; none when either cannot be had (the failure is the test's).
HostFrame* ShowSampleFrame(PointInput& input) {
    // The cast gives null both for a null object and for one without the host control interface,
    // so one check covers both.
    auto* control = dynamic_cast<api::IHostControl*>(CreateNimborObject());
    EXPECT_NE(control, nullptr);
    if (control == nullptr) {
        return nullptr;
    }
    auto* frame = new HostFrame(control->Context(), input);
    frame->Show();
    std::string error;
    const std::string sample = std::string(DIMCHAIN_SAMPLES_DIR) + "/qcad-30x30mm.dxf";
    const bool opened = frame->OpenDocument(sample, error);
    EXPECT_TRUE(opened) << error;
    if (!opened) {
        frame->Destroy();
        return nullptr;
    }
    return frame;
}

class HostWindowsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HostWindowsTest, TheHostsWindowAndDialogsShowRussianOnly) {
    // A locale the system lacks gives null and leaves the current one unchanged, so the case is
    // skipped and not run in the wrong locale.
    if (std::setlocale(LC_ALL, GetParam()) == nullptr) {
        GTEST_SKIP() << "the system has no locale " << GetParam();
    }
    const std::string suffix = std::string(GetParam()) == "C" ? "_c" : "_ru";
    UseRussianTexts();  // as the program's start does
    PointInput input([](const std::string&) {});
    HostFrame* frame = ShowSampleFrame(input);
    ASSERT_NE(frame, nullptr);
    Flush();
    EXPECT_EQ(ForeignTexts(VisibleTexts(*frame)), "") << "the main window";
    dimchain::testing::SaveWindowPicture(*frame, Artefact("host_main" + suffix));

    WalkingHook hook(FolderNames({DIMCHAIN_SAMPLES_DIR, wxGetHomeDir().utf8_string(),
                                  std::filesystem::current_path().string()}));
    frame->ShowMessage("Чертеж не сохранен");
    // The commands are sent as menu events straight to the frame. Each call returns because the
    // hook answers the dialog it opens.
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    frame->ProcessWindowEvent(open);
    wxCommandEvent saveAs(wxEVT_MENU, wxID_SAVEAS);
    frame->ProcessWindowEvent(saveAs);
    // Comparing whole vectors checks the number of dialogs too: one that never opened leaves an
    // entry missing and fails the test.
    EXPECT_EQ(hook.foreign, (std::vector<std::string>{"", "", ""}))
        << "the message box, the open and the save dialog";
    frame->Destroy();
    // Destroy only schedules the deletion. The idle rounds carry it out while `input`, which the
    // frame was built with, still exists.
    Flush();
    std::setlocale(LC_ALL, "C");
}

// A library's point input shows and clears its prompt for every point: the status bar shows
// each new text with the window's next paint, and does not paint the window (the canvas with
// it) there and then.
TEST(HostStatusBar, ANewTextWaitsForTheNextPaint) {
    // No main loop runs in these tests, so one is made active by hand. DispatchTimeout then waits
    // a few milliseconds at a time for events from the display.
    wxGUIEventLoop loop;
    wxEventLoopBase::SetActive(&loop);
    PointInput input([](const std::string&) {});
    HostFrame* frame = ShowSampleFrame(input);
    ASSERT_NE(frame, nullptr);
    for (int round = 0; round < 200 && !frame->Canvas().IsShownOnScreen(); ++round) {
        loop.DispatchTimeout(10);
    }
    Flush();
    ASSERT_TRUE(frame->Canvas().IsShownOnScreen());
    for (const char* text : {"Укажите звено размерной цепи", "", "Укажите точку"}) {
        // Leaves a paint pending, so that a status bar repainting the window at once would raise
        // the paint count before the check below.
        frame->Canvas().Refresh();
        const int paints = frame->Canvas().PaintCount();
        frame->SetStatusText(wxString::FromUTF8(text), 0);
        EXPECT_EQ(frame->Canvas().PaintCount(), paints) << "status text \"" << text << "\"";
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0).utf8_string(), text);
        // Waits for a paint with a limit of 200 rounds, so that a missing one fails the check
        // after the loop and does not hang the test.
        for (int round = 0; round < 200 && frame->Canvas().PaintCount() == paints; ++round) {
            Flush();
            frame->Canvas().Update();
            loop.DispatchTimeout(5);
        }
        EXPECT_GT(frame->Canvas().PaintCount(), paints) << "status text \"" << text << "\"";
    }
    frame->Destroy();
    Flush();
    // The active loop is a local object, so it must be withdrawn before it goes out of scope.
    wxEventLoopBase::SetActive(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Locales, HostWindowsTest, ::testing::Values("C", "ru_RU.UTF-8"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "ru_RU.UTF-8" cannot serve as one.
                             return std::string(info.param) == "C" ? "C" : "Russian";
                         });

}  // namespace
}  // namespace nimbor::app::testing
