#include "ui/tune_dlg.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/tglbtn.h>

#include <cstdint>

#include "common/tune_settings.h"
#include "tests/dialogs/modal_script.h"
#include "ui/logic/dialog_help.h"

namespace dimchain {
namespace {

using testing::Click;
using testing::ControlOf;
using testing::ModalScript;
using testing::PressCancel;
using testing::PressOk;
using testing::SetText;
using testing::TextOf;

constexpr int kSwitchIds[] = {4012, 4013, 4024, 4025, 4026};

CTuneSettings DefaultSettings() {
    CTuneSettings settings;
    settings.Load("/nonexistent/DimChain.cfg");
    return settings;
}

bool Checked(wxWindow& dialog, int id) {
    if (auto* radio = dynamic_cast<wxRadioButton*>(dialog.FindWindow(id))) return radio->GetValue();
    if (auto* toggle = dynamic_cast<wxToggleButtonBase*>(dialog.FindWindow(id))) {
        return toggle->GetValue();
    }
    return ControlOf<wxCheckBox>(dialog, id).GetValue();
}

class TuneDlgTest : public ::testing::Test {
protected:
    // Runs the dialog over the record with `step` working it; the step ends it.
    bool Run(std::function<void(wxDialog&)> step) {
        script.OnDialog(std::move(step));
        CTuneDlg dialog(record);
        const bool confirmed = dialog.DoModal(nullptr);
        EXPECT_TRUE(script.Finished());
        return confirmed;
    }

    CTuneSettings record = DefaultSettings();
    ModalScript script;
};

TEST_F(TuneDlgTest, OpensWithTheDefaults) {
    Run([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("Настройки"));
        EXPECT_TRUE(Checked(dialog, 4003));
        EXPECT_FALSE(Checked(dialog, 4004));
        auto& risk = ControlOf<wxChoice>(dialog, 4022);
        EXPECT_EQ(risk.GetStringSelection(), "0.27");
        EXPECT_FALSE(risk.IsEnabled());
        EXPECT_TRUE(Checked(dialog, 4007));
        EXPECT_FALSE(Checked(dialog, 4009));
        EXPECT_FALSE(Checked(dialog, 4010));
        for (int id : {4007, 4009, 4010, 4018, 4019, 4020}) {
            EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled()) << id;
        }
        EXPECT_EQ(TextOf(dialog, 4008), "H14");
        EXPECT_EQ(TextOf(dialog, 4006), "3");
        EXPECT_EQ(TextOf(dialog, 4005), "0.0001");
        const bool expected[] = {false, false, true, true, true};
        for (size_t i = 0; i < std::size(kSwitchIds); ++i) {
            EXPECT_EQ(Checked(dialog, kSwitchIds[i]), expected[i]) << kSwitchIds[i];
        }
        PressCancel(dialog);
    });
}

TEST_F(TuneDlgTest, RiskEntriesCarryTheFactorInTenths) {
    Run([](wxDialog& dialog) {
        auto& risk = ControlOf<wxChoice>(dialog, 4022);
        ASSERT_EQ(risk.GetCount(), kRiskTable.size());
        for (unsigned i = 0; i < risk.GetCount(); ++i) {
            EXPECT_EQ(risk.GetString(i), kRiskTable[i].riskPercent);
            EXPECT_EQ(reinterpret_cast<intptr_t>(risk.GetClientData(i)), kRiskTable[i].tenths);
        }
        PressCancel(dialog);
    });
}

TEST_F(TuneDlgTest, ProbabilisticSimpsonAtTwoPointOnePercent) {
    const bool confirmed = Run([](wxDialog& dialog) {
        Click(dialog, 4004);
        EXPECT_TRUE(dialog.FindWindow(4022)->IsEnabled());
        testing::SelectChoice(dialog, 4022, 5);
        Click(dialog, 4009);
        EXPECT_FALSE(Checked(dialog, 4007));
        PressOk(dialog);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(record.nMeth, 1);
    EXPECT_EQ(record.dt, 5);
    EXPECT_DOUBLE_EQ(record.dFactor, 2.3);
    EXPECT_EQ(record._dSqL, 6);
    EXPECT_DOUBLE_EQ(record.dLambda2, 1.0 / 6.0);
}

TEST_F(TuneDlgTest, CancelKeepsTheRecordAndTheNextOpeningShowsIt) {
    const CTuneSettings before = record;
    const bool confirmed = Run([](wxDialog& dialog) {
        Click(dialog, 4004);
        testing::SelectChoice(dialog, 4022, 2);
        Click(dialog, 4010);
        Click(dialog, 4012);
        Click(dialog, 4026);
        SetText(dialog, 4006, "7");
        SetText(dialog, 4005, "0.01");
        PressCancel(dialog);
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(record.nMeth, before.nMeth);
    EXPECT_EQ(record.dt, before.dt);
    EXPECT_DOUBLE_EQ(record.dFactor, before.dFactor);
    EXPECT_EQ(record._dSqL, before._dSqL);
    EXPECT_EQ(record._csRound, before._csRound);
    EXPECT_DOUBLE_EQ(record.dDisp, before.dDisp);
    EXPECT_EQ(record.bAutoSave, before.bAutoSave);
    EXPECT_EQ(record.bLightChain, before.bLightChain);
    Run([](wxDialog& dialog) {
        EXPECT_EQ(ControlOf<wxChoice>(dialog, 4022).GetStringSelection(), "0.27");
        EXPECT_TRUE(Checked(dialog, 4003));
        EXPECT_TRUE(Checked(dialog, 4007));
        PressCancel(dialog);
    });
}

TEST_F(TuneDlgTest, MethodSwitchKeepsRiskAndDistribution) {
    record.nMeth = 1;
    record.dt = 3;
    record._dSqL = 3;
    record.UpdateDerived();
    Run([](wxDialog& dialog) {
        Click(dialog, 4003);
        EXPECT_FALSE(dialog.FindWindow(4010)->IsEnabled());
        Click(dialog, 4004);
        EXPECT_EQ(ControlOf<wxChoice>(dialog, 4022).GetStringSelection(), "9");
        EXPECT_TRUE(Checked(dialog, 4010));
        PressOk(dialog);
    });
    EXPECT_EQ(record.dt, 3);
    EXPECT_EQ(record._dSqL, 3);
}

TEST_F(TuneDlgTest, CheckedDistributionButtonStaysCheckedWhenClickedAgain) {
    record.nMeth = 1;
    Run([](wxDialog& dialog) {
        Click(dialog, 4007);
        EXPECT_TRUE(Checked(dialog, 4007));
        EXPECT_FALSE(Checked(dialog, 4009));
        EXPECT_FALSE(Checked(dialog, 4010));
        PressOk(dialog);
    });
    EXPECT_EQ(record._dSqL, 9);
}

struct RefusedCase {
    int editId;
    const char* text;
    const char* message;
};

class TuneDlgRefusalTest : public TuneDlgTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TuneDlgRefusalTest, OkKeepsTheDialogOpenOnTheField) {
    const RefusedCase refused = GetParam();
    script.AnswerMessage(wxID_OK);
    const bool confirmed = Run([refused](wxDialog& dialog) {
        SetText(dialog, refused.editId, refused.text);
        PressOk(dialog);
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(refused.editId));
        PressCancel(dialog);
    });
    EXPECT_FALSE(confirmed);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0], refused.message);
    EXPECT_EQ(record._csRound, 3);
    EXPECT_DOUBLE_EQ(record.dDisp, 0.0001);
}

INSTANTIATE_TEST_SUITE_P(
    DecimalsAndSpread, TuneDlgRefusalTest,
    ::testing::Values(RefusedCase{4006, "11", "Введите целое число от 2 до 10."},
                      RefusedCase{4006, "1", "Введите целое число от 2 до 10."},
                      RefusedCase{4006, "", "Введите целое число от 2 до 10."},
                      RefusedCase{4005, "0.5", "Введите число от 1e-06 до 0.1."},
                      RefusedCase{4005, "0.0000009", "Введите число от 1e-06 до 0.1."},
                      RefusedCase{4005, "0.1x", "Введите число."}));

TEST_F(TuneDlgTest, BoundsOfTheRangesAreAccepted) {
    Run([](wxDialog& dialog) {
        SetText(dialog, 4006, "10");
        SetText(dialog, 4005, "0.000001");
        PressOk(dialog);
    });
    EXPECT_EQ(record._csRound, 10);
    EXPECT_EQ(record.csFormat, "%.10f");
    EXPECT_DOUBLE_EQ(record.dDisp, 0.000001);
    Run([](wxDialog& dialog) {
        SetText(dialog, 4006, "2");
        SetText(dialog, 4005, "0.1");
        PressOk(dialog);
    });
    EXPECT_EQ(record._csRound, 2);
    EXPECT_DOUBLE_EQ(record.dDisp, 0.1);
}

// Alt plus the Latin key under each check box's Cyrillic mnemonic toggles it once; a click too.
TEST_F(TuneDlgTest, SwitchesToggleOnceByAcceleratorAndByClick) {
    const std::pair<char, int> keys[] = {{'P', 4012}, {'F', 4013}, {'G', 4024}, {'X', 4025},
                                         {'L', 4026}};
    Run([&keys](wxDialog& dialog) {
        for (const auto& [key, id] : keys) {
            const bool before = Checked(dialog, id);
            EXPECT_TRUE(testing::PressAlt(dialog, key)) << key;
            EXPECT_NE(Checked(dialog, id), before) << key;
            Click(dialog, id);
            EXPECT_EQ(Checked(dialog, id), before) << id;
            EXPECT_TRUE(testing::PressAlt(dialog, key));
        }
        PressOk(dialog);
    });
    EXPECT_EQ(record.bAutoSave, 1);
    EXPECT_EQ(record.bAutoCalc, 1);
    EXPECT_EQ(record.bClosePrompt, 0);
    EXPECT_EQ(record.bMinimize, 0);
    EXPECT_EQ(record.bLightChain, 0);
}

TEST_F(TuneDlgTest, AcceleratorsChooseMethodAndDistribution) {
    Run([](wxDialog& dialog) {
        EXPECT_TRUE(testing::PressAlt(dialog, 'H'));  // disabled: nothing happens
        EXPECT_TRUE(Checked(dialog, 4007));
        EXPECT_TRUE(testing::PressAlt(dialog, 'D'));
        EXPECT_TRUE(Checked(dialog, 4004));
        EXPECT_TRUE(testing::PressAlt(dialog, 'H'));
        EXPECT_TRUE(Checked(dialog, 4010));
        EXPECT_FALSE(Checked(dialog, 4007));
        EXPECT_TRUE(testing::PressAlt(dialog, 'N'));
        EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(4006));
        PressOk(dialog);
    });
    EXPECT_EQ(record.nMeth, 1);
    EXPECT_EQ(record._dSqL, 3);
}

// The field dialog's OK rewrites every control from the working values, so a decimals value
// typed just before and not yet taken over goes back.
TEST_F(TuneDlgTest, ChangeTakesTheChosenFieldAndRewritesTheControls) {
    Run([this](wxDialog& dialog) {
        script.OnDialog([](wxDialog& quality) {
            EXPECT_EQ(TextOf(quality, 4017), "H14");
            EXPECT_EQ(TextOf(quality, 4005), "0");
            auto& preferred = ControlOf<wxListCtrl>(quality, 4014);
            const long h7 = preferred.FindItem(-1, "H7");
            ASSERT_NE(h7, -1);
            preferred.SetItemState(h7, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            PressOk(quality);
        });
        SetText(dialog, 4006, "7");
        Click(dialog, 4011);
        EXPECT_EQ(TextOf(dialog, 4008), "H7");
        EXPECT_EQ(TextOf(dialog, 4006), "3");
        PressOk(dialog);
    });
    EXPECT_EQ(record.csQual, "H7");
    EXPECT_EQ(record._csRound, 3);
}

TEST_F(TuneDlgTest, HelpAsksForItsContext) {
    std::vector<int> contexts;
    ui::SetDialogHelpHandler([&contexts](int context) { contexts.push_back(context); });
    Run([](wxDialog& dialog) {
        Click(dialog, 4002);
        PressCancel(dialog);
    });
    ui::SetDialogHelpHandler(nullptr);
    EXPECT_EQ(contexts, std::vector<int>{5001});
}

}  // namespace
}  // namespace dimchain
