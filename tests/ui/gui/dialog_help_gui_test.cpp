// The dialogs' help buttons in the running library: each opens the help book at its own page.
#include <gtest/gtest.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>

#include "res/ids.h"
#include "tests/ui/support/gui_host.h"

namespace dimchain::testing {
namespace {

using namespace res;

// The test finds the button by this id and sends the click under the same id.
constexpr int kHelpButton = 4002;

// The page the help window shows, empty when no help window is open.
std::string OpenedHelpPage() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* frame = dynamic_cast<wxHtmlHelpFrame*>(window);
        // A hidden help frame can still be in the list, so being there is not enough to count as
        // open.
        if (frame != nullptr && frame->IsShown() && frame->GetHelpWindow() != nullptr) {
            return frame->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().utf8_string();
        }
    }
    return {};
}

void CloseHelp() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* frame = dynamic_cast<wxHtmlHelpFrame*>(window)) {
            // True means the close can't be vetoed.
            frame->Close(true);
        }
    }
}

struct HelpCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    int command;  // opens the dialog
    const char* page;
};

class DialogHelpTest : public GuiHostTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(DialogHelpTest, HelpButtonOpensTheBookAtTheDialogsPage) {
    const HelpCase& c = GetParam();
    RunLibrary([&] {
        Command(ID_CALC_NEW);
        QueuePicks(shaft.Steps());
        Command(ID_LINK_ADD);
        SelectRow(0);
        std::string pageWhileOpen;
        // Queued before the command because the callback has to run while the dialog is up. A
        // failed assertion inside leaves only the callback; pageWhileOpen then stays empty and the
        // page check below fails too.
        answers.answers.push_back({wxID_CANCEL, "", [&](wxDialog& dialog) {
                                       wxWindow* button = dialog.FindWindow(kHelpButton);
                                       ASSERT_NE(button, nullptr);
                                       wxCommandEvent click(wxEVT_BUTTON, kHelpButton);
                                       click.SetEventObject(button);
                                       // Handled before the call returns. As a command event it
                                       // climbs from the button to its parents, so a handler bound
                                       // on the dialog gets it as well.
                                       button->ProcessWindowEvent(click);
                                       Flush();
                                       pageWhileOpen = OpenedHelpPage();
                                   }});
        Command(c.command);
        EXPECT_EQ(answers.dialogs.size(), 1u);
        // A substring match: a location ending in "/settings.html" passes for "settings.html",
        // while an empty one, meaning no help window was shown, gives npos and fails.
        EXPECT_NE(pageWhileOpen.find(c.page), std::string::npos) << pageWhileOpen;
        EXPECT_TRUE(answers.messages.empty());
        CloseHelp();
        answers.answers.push_back({wxID_NO, {}, {}});
        EXPECT_TRUE(CloseMain());
    });
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogHelpTest,
                         ::testing::Values(HelpCase{"Settings", ID_CALC_SETTINGS, "settings.html"},
                                           HelpCase{"ToleranceField", ID_LINK_EDIT, "field.html"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dimchain::testing
