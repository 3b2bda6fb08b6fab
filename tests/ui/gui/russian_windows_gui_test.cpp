// Every window and dialog of the library, walked as the user sees it on screen, shows Russian
// only, in the C locale and in a Russian one alike; each is also written out as a picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/fdrepdlg.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

#include <clocale>
#include <filesystem>
#include <set>
#include <sstream>

#include "res/ids.h"
#include "tests/support/russian_labels.h"
#include "tests/ui/support/gui_host.h"
#include "tests/ui/support/visible_texts.h"
#include "ui/report_resources.h"
#include "ui/window_names.h"

namespace dimchain::testing {
namespace {

using namespace res;

// The folders a file chooser may show by name: every part of the paths it starts from.
std::set<std::string> FolderNames(const std::vector<std::string>& paths) {
    std::set<std::string> names;
    for (const std::string& path : paths) {
        for (const auto& part : std::filesystem::path(path)) {
            names.insert(part.string());
        }
    }
    return names;
}

// The texts of a window that a Russian interface must not show, one a line.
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

wxWindow* ShownTopLevel(const std::function<bool(wxWindow*)>& which) {
    for (wxWindow* window : wxTopLevelWindows) {
        if (window->IsShown() && which(window)) {
            return window;
        }
    }
    return nullptr;
}

wxWindow* ReportFrame() {
    return ShownTopLevel([](wxWindow* w) { return w->GetName() == ui::kReportFrameName; });
}

class RussianWindowsTest : public GuiHostTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        if (std::setlocale(LC_ALL, GetParam()) == nullptr) {
            GTEST_SKIP() << "the system has no locale " << GetParam();
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    std::string Shot(const std::string& name) const {
        return std::string(name) + "_" + (std::string(GetParam()) == "C" ? "c" : "ru");
    }

    // Answers the next dialog after reading what it shows, on screen, and taking its picture.
    void WalkNextDialog(const std::string& name, int button, std::string& foreign,
                        const std::set<std::string>& names = {},
                        std::vector<VisibleText>* seen = nullptr) {
        DialogAnswer answer{button, "", nullptr};
        answer.prepare = [this, name, &foreign, names, seen](wxDialog& dialog) {
            if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog)) {
                // The platform's box is built as it opens; its parts are its texts.
                foreign = ForeignTexts(VisibleTexts(*box));
                return;
            }
            dialog.Show();
            FlushUntil([&] { return dialog.IsShownOnScreen(); });
            for (int round = 0; round < 20; ++round) {
                Flush();
            }
            const std::vector<VisibleText> texts = VisibleTexts(dialog);
            foreign = ForeignTexts(texts, names);
            if (seen != nullptr) {
                *seen = texts;
            }
            SaveWindowScreenshot(dialog, Shot(name));
            dialog.Hide();
        };
        answers.answers.push_back(answer);
    }
};

TEST_P(RussianWindowsTest, EveryWindowAndDialogOfTheLibraryShowsRussianOnly) {
    RunLibrary([&] {
        PickShaftChain();
        Command(ID_CALC_RECALC);
        Flush();
        EXPECT_EQ(ForeignTexts(VisibleTexts(*MainFrame())), "") << "the main window";
        SaveScreenshot(Shot("language_main"));

        std::string foreign = "not shown";
        std::vector<VisibleText> settingsTexts;
        WalkNextDialog("language_settings", wxID_CANCEL, foreign, {}, &settingsTexts);
        Command(ID_CALC_SETTINGS);
        EXPECT_EQ(foreign, "") << "the settings dialog";
        // The buttons show the dialog's own words, not the platform's for its stock buttons.
        std::vector<std::string> shown;
        for (const VisibleText& text : settingsTexts) {
            shown.push_back(text.text);
        }
        EXPECT_THAT(shown, ::testing::IsSupersetOf({"OK", "Отмена", "Справка"}));
        EXPECT_THAT(shown, ::testing::Not(::testing::Contains("Отменить")));

        foreign = "not shown";
        // A link the dialog edits: the closing link has no field of its own.
        for (int row = 0; row < List()->GetItemCount() && !Enabled(ID_LINK_EDIT); ++row) {
            SelectRow(row);
        }
        ASSERT_TRUE(Enabled(ID_LINK_EDIT));
        WalkNextDialog("language_quality", wxID_CANCEL, foreign);
        Command(ID_LINK_EDIT);
        EXPECT_EQ(foreign, "") << "the tolerance field dialog";

        foreign = "not shown";
        answers.answers.push_back({wxID_NO});  // the changed calculation is not saved
        WalkNextDialog(
            "language_file_dialog", wxID_CANCEL, foreign,
            FolderNames({settingsDir, wxStandardPaths::Get().GetDocumentsDir().utf8_string(),
                         wxGetHomeDir().utf8_string(), std::filesystem::current_path().string()}));
        Command(ID_CALC_OPEN);
        EXPECT_EQ(foreign, "") << "the open dialog";

        Command(ID_CALC_REPORT);
        wxWindow* report = ReportFrame();
        ASSERT_NE(report, nullptr);
        Flush();
        EXPECT_EQ(ForeignTexts(VisibleTexts(*report)), "") << "the report window";
        SaveWindowScreenshot(*report, Shot("language_report"));

        wxCommandEvent find(wxEVT_MENU, kReportFind);
        report->ProcessWindowEvent(find);
        Flush();
        wxWindow* findDialog = ShownTopLevel(
            [](wxWindow* w) { return dynamic_cast<wxFindReplaceDialog*>(w) != nullptr; });
        ASSERT_NE(findDialog, nullptr);
        EXPECT_EQ(ForeignTexts(VisibleTexts(*findDialog)), "") << "the find dialog";
        SaveWindowScreenshot(*findDialog, Shot("language_find"));
        findDialog->Close(true);
        report->Close(true);
        Flush();

        Command(ID_HELP_FINDER);
        Flush();
        wxWindow* help = ShownTopLevel([&](wxWindow* w) {
            return w->IsKindOf(wxCLASSINFO(wxFrame)) && w != MainFrame() && w != hostWindow &&
                   w != ReportFrame();
        });
        ASSERT_NE(help, nullptr);
        for (int round = 0; round < 10; ++round) {
            Flush();
        }
        EXPECT_EQ(ForeignTexts(VisibleTexts(*help)), "") << "the help window";
        SaveWindowScreenshot(*help, Shot("language_help"));
        help->Close(true);

        foreign = "not shown";
        WalkNextDialog("language_message", wxID_NO, foreign);
        EXPECT_TRUE(CloseMain());
        EXPECT_EQ(foreign, "") << "the question on closing";
    });
    EXPECT_EQ(answers.unanswered, 0);
}

INSTANTIATE_TEST_SUITE_P(Locales, RussianWindowsTest, ::testing::Values("C", "ru_RU.UTF-8"),
                         [](const auto& info) {
                             return std::string(info.param) == "C" ? "C" : "Russian";
                         });

}  // namespace
}  // namespace dimchain::testing
