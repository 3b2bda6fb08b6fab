// Edits that get the focus from an Alt key or after a refused value, driven by real key presses
// with every dialog, message boxes included, really shown: the first key typed replaces the
// edit's text instead of being appended to it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

#include "common/tune_settings.h"
#include "res/tune_dialog_template.h"
#include "tests/dialogs/modal_script.h"
#include "ui/tune_dlg.h"

namespace dimchain {
namespace {

// Lets every dialog show itself: the library's dialog runs `step` once it is up, and message
// boxes are answered by pressing Enter in them.
class ShownModals : public wxModalDialogHook {
public:
    ShownModals() {
        Register();
        enter_.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_RETURN); });
    }
    ~ShownModals() override { Unregister(); }

    std::function<void(wxDialog&)> step;
    int messages = 0;

protected:
    int Enter(wxDialog* dialog) override {
        if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr) {
            ++messages;
            enter_.StartOnce(400);
        } else if (step) {
            dialog->CallAfter([dialog, run = std::move(step)] { run(*dialog); });
            step = nullptr;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    wxTimer enter_;
};

// Flushes until `done` holds, a bounded number of rounds.
bool WaitFor(const std::function<bool()>& done, int rounds = 400) {
    for (int round = 0; round < rounds && !done(); ++round) {
        wxMilliSleep(5);
        wxTheApp->Yield(true);
    }
    return done();
}

// Waits until the keyboard is in `window`'s dialog, the dialog being the active window.
bool WaitForFocusIn(wxWindow& dialog) {
    return WaitFor([&] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr && wxGetTopLevelParent(focus) == &dialog;
    });
}

struct FocusCase {
    const char* name;
    res::TuneControl editId;
    // Brings the focus to the edit as the user does: an Alt key, or a value the dialog refuses.
    std::function<void(wxDialog&)> focus;
    int messages;  // message boxes shown on the way
};

class EditFocusTest : public ::testing::TestWithParam<FocusCase> {};

TEST_P(EditFocusTest, FirstKeyReplacesTheWholeText) {
    const FocusCase& c = GetParam();
    CTuneSettings record;
    record.Load("/nonexistent/DimChain.cfg");
    ShownModals modals;
    std::string typed;
    modals.step = [&](wxDialog& dialog) {
        dialog.Raise();
        EXPECT_TRUE(WaitForFocusIn(dialog)) << "the dialog never got the keyboard";
        c.focus(dialog);
        auto* edit = dynamic_cast<wxTextCtrl*>(testing::WindowOf(dialog, c.editId));
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == edit; }));
        // The window system may hand the focus back a moment later.
        WaitFor([] { return false; }, 60);
        wxUIActionSimulator().Char('7');
        WaitFor([&] { return edit->GetValue() == "7"; });
        typed = edit->GetValue().utf8_string();
        testing::PressCancel(dialog);
    };
    CTuneDlg dialog(record);
    EXPECT_FALSE(dialog.DoModal(nullptr));
    EXPECT_EQ(typed, "7");
    EXPECT_EQ(modals.messages, c.messages);
}

constexpr res::TuneControl kSpreadEdit = res::TuneControl::kSpreadEdit;
constexpr res::TuneControl kDecimalsEdit = res::TuneControl::kDecimalsEdit;

void RefuseValue(wxDialog& dialog, res::TuneControl editId, const char* text) {
    testing::SetText(dialog, editId, text);
    testing::PressOk(dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, EditFocusTest,
    ::testing::Values(FocusCase{"AltN", kDecimalsEdit,
                                [](wxDialog&) { wxUIActionSimulator().Char('n', wxMOD_ALT); }, 0},
                      FocusCase{"AltJ", kSpreadEdit,
                                [](wxDialog&) { wxUIActionSimulator().Char('j', wxMOD_ALT); }, 0},
                      FocusCase{"RefusedDecimals", kDecimalsEdit,
                                [](wxDialog& dialog) { RefuseValue(dialog, kDecimalsEdit, "11"); },
                                1},
                      FocusCase{"RefusedSpread", kSpreadEdit,
                                [](wxDialog& dialog) { RefuseValue(dialog, kSpreadEdit, "0.5"); },
                                1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dimchain
