/*
 * Drives the settings dialog through its controls and compares what it shows and what reaches the
 * settings record. A test gives its step to the fixture, which queues it, opens the dialog over
 * the fixture's record and returns whether the dialog was confirmed. Changes reach the record on
 * OK, so most checks on it follow the run, and a second run over the same record shows what was
 * kept. Message boxes and nested dialogs are queued in the same script before the action that
 * opens them.
 */
#include "ui/tune_dlg.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/tglbtn.h>

#include <cstdint>

#include "common/tune_settings.h"
#include "res/quality_dialog_template.h"
#include "res/tune_dialog_template.h"
#include "tests/dialogs/modal_script.h"
#include "ui/logic/dialog_help.h"

namespace dimchain {
namespace {

using C = res::TuneControl;
using Q = res::QualityControl;
using testing::Click;
using testing::ControlOf;
using testing::ModalScript;
using testing::PressCancel;
using testing::PressOk;
using testing::SetText;
using testing::TextOf;
using testing::WindowOf;

// The order matters: OpensWithTheDefaults pairs these ids by index with its list of expected
// states.
constexpr C kSwitchIds[] = {C::kAutoApplyCheck, C::kAutoRecalcCheck, C::kReportCloseWarningCheck,
                            C::kMinimizeCheck, C::kHighlightChainCheck};

// Loading from a path that is not there leaves the built-in defaults, so the tests do not depend
// on a settings file of the person running them.
CTuneSettings DefaultSettings() {
    CTuneSettings settings;
    settings.Load("/nonexistent/DimChain.cfg");
    return settings;
}

// The dialog mixes radio buttons, toggle buttons and check boxes, which share no wx interface for
// reading their state, so the window's real class is tried in turn. A control of neither of the
// first two kinds is taken as a check box.
bool Checked(wxWindow& dialog, C id) {
    if (auto* radio = dynamic_cast<wxRadioButton*>(WindowOf(dialog, id)))
        return radio->GetValue();
    if (auto* toggle = dynamic_cast<wxToggleButtonBase*>(WindowOf(dialog, id))) {
        return toggle->GetValue();
    }
    return ControlOf<wxCheckBox>(dialog, id).GetValue();
}

// A new fixture is built for each test, so the record starts from the defaults and the script
// starts unused. The record outlives each dialog, which lets one test open the dialog twice.
class TuneDlgTest : public ::testing::Test {
protected:
    // Runs the dialog over the record with `step` working it; the step ends it.
    bool Run(std::function<void(wxDialog&)> step) {
        // The step is queued first because DoModal does not return until the dialog has closed.
        script.OnDialog(std::move(step));
        CTuneDlg dialog(record);
        const bool confirmed = dialog.DoModal(nullptr);
        // Without this check a step that never ran would take its expectations with it and the
        // test would pass.
        EXPECT_TRUE(script.Finished());
        return confirmed;
    }

    CTuneSettings record = DefaultSettings();
    ModalScript script;
};

TEST_F(TuneDlgTest, OpensWithTheDefaults) {
    Run([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("Настройки"));
        EXPECT_TRUE(Checked(dialog, C::kMaxMinRadio));
        EXPECT_FALSE(Checked(dialog, C::kProbabilisticRadio));
        auto& risk = ControlOf<wxChoice>(dialog, C::kRiskList);
        EXPECT_EQ(risk.GetStringSelection(), "0.27");
        // Under the max-min method the risk list is disabled but still shows its stored entry,
        // here 0.27.
        EXPECT_FALSE(risk.IsEnabled());
        EXPECT_TRUE(Checked(dialog, C::kNormalButton));
        EXPECT_FALSE(Checked(dialog, C::kSimpsonButton));
        EXPECT_FALSE(Checked(dialog, C::kUniformButton));
        // The distribution buttons and their labels are disabled together under max-min, although
        // the normal button stays down as the stored choice.
        for (C id : {C::kNormalButton, C::kSimpsonButton, C::kUniformButton, C::kNormalLabel,
                     C::kSimpsonLabel, C::kUniformLabel}) {
            EXPECT_FALSE(WindowOf(dialog, id)->IsEnabled()) << res::ControlNumber(id);
        }
        EXPECT_EQ(TextOf(dialog, C::kQualityEdit), "H14");
        EXPECT_EQ(TextOf(dialog, C::kDecimalsEdit), "3");
        EXPECT_EQ(TextOf(dialog, C::kSpreadEdit), "0.0001");
        // Matched by index with kSwitchIds: the automatic apply and recalculation switches start
        // off, the other three on.
        const bool expected[] = {false, false, true, true, true};
        for (size_t i = 0; i < std::size(kSwitchIds); ++i) {
            EXPECT_EQ(Checked(dialog, kSwitchIds[i]), expected[i])
                << res::ControlNumber(kSwitchIds[i]);
        }
        PressCancel(dialog);
    });
}

TEST_F(TuneDlgTest, RiskEntriesCarryTheFactorInTenths) {
    Run([](wxDialog& dialog) {
        auto& risk = ControlOf<wxChoice>(dialog, C::kRiskList);
        // The loop below indexes the table with the list's positions, so a list longer than the
        // table must stop the test here.
        ASSERT_EQ(risk.GetCount(), kRiskTable.size());
        for (unsigned i = 0; i < risk.GetCount(); ++i) {
            EXPECT_EQ(risk.GetString(i), kRiskTable[i].riskPercent);
            // The client data pointer carries the number itself and is not an address, so it is
            // cast back to an integer and never dereferenced. A factor of 2.3 is held as 23.
            EXPECT_EQ(reinterpret_cast<intptr_t>(risk.GetClientData(i)), kRiskTable[i].tenths);
        }
        PressCancel(dialog);
    });
}

TEST_F(TuneDlgTest, ProbabilisticSimpsonAtTwoPointOnePercent) {
    const bool confirmed = Run([](wxDialog& dialog) {
        Click(dialog, C::kProbabilisticRadio);
        // Choosing the probabilistic method must enable the list at once, as the next step selects
        // from it.
        EXPECT_TRUE(WindowOf(dialog, C::kRiskList)->IsEnabled());
        testing::SelectChoice(dialog, C::kRiskList, 5);
        Click(dialog, C::kSimpsonButton);
        // Toggle buttons do not exclude each other by themselves; the dialog has to release the
        // normal button when Simpson is pressed.
        EXPECT_FALSE(Checked(dialog, C::kNormalButton));
        PressOk(dialog);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(record.nMeth, 1);
    // The record keeps the position in the risk list, not the percentage: entry 5 brings the
    // factor 2.3.
    EXPECT_EQ(record.dt, 5);
    EXPECT_DOUBLE_EQ(record.dFactor, 2.3);
    // The distribution is stored as a divisor: 6 for Simpson makes dLambda2 1/6. Other tests here
    // expect 3 for uniform and 9 for normal.
    EXPECT_EQ(record._dSqL, 6);
    EXPECT_DOUBLE_EQ(record.dLambda2, 1.0 / 6.0);
}

TEST_F(TuneDlgTest, CancelKeepsTheRecordAndTheNextOpeningShowsIt) {
    // A copy is needed because the dialog is opened over the record itself.
    const CTuneSettings before = record;
    const bool confirmed = Run([](wxDialog& dialog) {
        Click(dialog, C::kProbabilisticRadio);
        testing::SelectChoice(dialog, C::kRiskList, 2);
        Click(dialog, C::kUniformButton);
        Click(dialog, C::kAutoApplyCheck);
        Click(dialog, C::kHighlightChainCheck);
        SetText(dialog, C::kDecimalsEdit, "7");
        SetText(dialog, C::kSpreadEdit, "0.01");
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
    // A new dialog over the same record shows that the cancelled choices did not survive outside
    // the record either.
    Run([](wxDialog& dialog) {
        EXPECT_EQ(ControlOf<wxChoice>(dialog, C::kRiskList).GetStringSelection(), "0.27");
        EXPECT_TRUE(Checked(dialog, C::kMaxMinRadio));
        EXPECT_TRUE(Checked(dialog, C::kNormalButton));
        PressCancel(dialog);
    });
}

TEST_F(TuneDlgTest, MethodSwitchKeepsRiskAndDistribution) {
    record.nMeth = 1;
    record.dt = 3;
    record._dSqL = 3;
    // The fields above were written directly, so the values derived from them are brought into
    // step before the dialog opens.
    record.UpdateDerived();
    Run([](wxDialog& dialog) {
        // Going through max-min disables the risk and distribution controls but must not reset
        // them: entry 3 still reads 9 and uniform is still down afterwards.
        Click(dialog, C::kMaxMinRadio);
        EXPECT_FALSE(WindowOf(dialog, C::kUniformButton)->IsEnabled());
        Click(dialog, C::kProbabilisticRadio);
        EXPECT_EQ(ControlOf<wxChoice>(dialog, C::kRiskList).GetStringSelection(), "9");
        EXPECT_TRUE(Checked(dialog, C::kUniformButton));
        PressOk(dialog);
    });
    EXPECT_EQ(record.dt, 3);
    EXPECT_EQ(record._dSqL, 3);
}

TEST_F(TuneDlgTest, CheckedDistributionButtonStaysCheckedWhenClickedAgain) {
    // The distribution buttons are enabled only under the probabilistic method; under max-min the
    // click below would prove nothing.
    record.nMeth = 1;
    Run([](wxDialog& dialog) {
        // A plain toggle button would come up on this second press and leave no distribution
        // chosen.
        Click(dialog, C::kNormalButton);
        EXPECT_TRUE(Checked(dialog, C::kNormalButton));
        EXPECT_FALSE(Checked(dialog, C::kSimpsonButton));
        EXPECT_FALSE(Checked(dialog, C::kUniformButton));
        PressOk(dialog);
    });
    EXPECT_EQ(record._dSqL, 9);
}

// One input that OK must refuse: the field, the text typed into it and the exact message expected.
struct RefusedCase {
    C editId;
    const char* text;
    const char* message;
};

// Inherits the record, the script and Run from the dialog fixture and adds the refused input as
// the parameter.
class TuneDlgRefusalTest : public TuneDlgTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TuneDlgRefusalTest, OkKeepsTheDialogOpenOnTheField) {
    const RefusedCase refused = GetParam();
    // Queued before the run because the message box opens inside PressOk and needs its answer
    // ready.
    script.AnswerMessage(wxID_OK);
    const bool confirmed = Run([refused](wxDialog& dialog) {
        SetText(dialog, refused.editId, refused.text);
        PressOk(dialog);
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(wxWindow::FindFocus(), WindowOf(dialog, refused.editId));
        // The refusal left the dialog open, so the step still has to end it, and the run therefore
        // counts as not confirmed.
        PressCancel(dialog);
    });
    EXPECT_FALSE(confirmed);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0], refused.message);
    EXPECT_EQ(record._csRound, 3);
    EXPECT_DOUBLE_EQ(record.dDisp, 0.0001);
}

// Decimals are tried just outside 2 to 10, and an empty field gets the same message. For the
// spread, 0.5 is above the upper bound and 0.0000009 is just below 1e-06. The text 0.1x starts
// with an allowed value, but the trailing letter makes it no number, which has its own message.
INSTANTIATE_TEST_SUITE_P(
    DecimalsAndSpread, TuneDlgRefusalTest,
    ::testing::Values(RefusedCase{C::kDecimalsEdit, "11", "Введите целое число от 2 до 10."},
                      RefusedCase{C::kDecimalsEdit, "1", "Введите целое число от 2 до 10."},
                      RefusedCase{C::kDecimalsEdit, "", "Введите целое число от 2 до 10."},
                      RefusedCase{C::kSpreadEdit, "0.5", "Введите число от 1e-06 до 0.1."},
                      RefusedCase{C::kSpreadEdit, "0.0000009", "Введите число от 1e-06 до 0.1."},
                      RefusedCase{C::kSpreadEdit, "0.1x", "Введите число."}));

// Both ends belong to the ranges: the first run stores 10 and 1e-06, the second 2 and 0.1.
TEST_F(TuneDlgTest, BoundsOfTheRangesAreAccepted) {
    Run([](wxDialog& dialog) {
        SetText(dialog, C::kDecimalsEdit, "10");
        SetText(dialog, C::kSpreadEdit, "0.000001");
        PressOk(dialog);
    });
    EXPECT_EQ(record._csRound, 10);
    // The number format follows the decimals count, so 10 gives a format with ten places.
    EXPECT_EQ(record.csFormat, "%.10f");
    EXPECT_DOUBLE_EQ(record.dDisp, 0.000001);
    Run([](wxDialog& dialog) {
        SetText(dialog, C::kDecimalsEdit, "2");
        SetText(dialog, C::kSpreadEdit, "0.1");
        PressOk(dialog);
    });
    EXPECT_EQ(record._csRound, 2);
    EXPECT_DOUBLE_EQ(record.dDisp, 0.1);
}

// Alt plus the Latin key under each check box's Cyrillic mnemonic toggles it once; a click too.
TEST_F(TuneDlgTest, SwitchesToggleOnceByAcceleratorAndByClick) {
    // On the usual Russian keyboard layout these keys carry З, А, П, Ч and Д.
    const std::pair<char, C> keys[] = {{'P', C::kAutoApplyCheck},
                                       {'F', C::kAutoRecalcCheck},
                                       {'G', C::kReportCloseWarningCheck},
                                       {'X', C::kMinimizeCheck},
                                       {'L', C::kHighlightChainCheck}};
    Run([&keys](wxDialog& dialog) {
        for (const auto& [key, id] : keys) {
            const bool before = Checked(dialog, id);
            EXPECT_TRUE(testing::PressAlt(dialog, key)) << key;
            // If one key press were handled twice, the box would be back at its old state; this
            // comparison catches that.
            EXPECT_NE(Checked(dialog, id), before) << key;
            Click(dialog, id);
            EXPECT_EQ(Checked(dialog, id), before) << res::ControlNumber(id);
            // The third toggle leaves each box inverted, so the defaults off, off, on, on, on must
            // arrive in the record as 1, 1, 0, 0, 0.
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
        EXPECT_TRUE(Checked(dialog, C::kNormalButton));
        // Switching to the probabilistic method enables the buttons, so the same H that did
        // nothing above now chooses uniform.
        EXPECT_TRUE(testing::PressAlt(dialog, 'D'));
        EXPECT_TRUE(Checked(dialog, C::kProbabilisticRadio));
        EXPECT_TRUE(testing::PressAlt(dialog, 'H'));
        EXPECT_TRUE(Checked(dialog, C::kUniformButton));
        EXPECT_FALSE(Checked(dialog, C::kNormalButton));
        EXPECT_TRUE(testing::PressAlt(dialog, 'N'));
        EXPECT_EQ(wxWindow::FindFocus(), WindowOf(dialog, C::kDecimalsEdit));
        PressOk(dialog);
    });
    EXPECT_EQ(record.nMeth, 1);
    EXPECT_EQ(record._dSqL, 3);
}

// The field dialog's OK rewrites every control from the working values, so a decimals value
// typed just before and not yet taken over goes back.
TEST_F(TuneDlgTest, ChangeTakesTheChosenFieldAndRewritesTheControls) {
    Run([this](wxDialog& dialog) {
        // The inner dialog's step is queued from inside the outer one, before the click that opens
        // it, because that click returns only after the inner dialog has closed.
        script.OnDialog([](wxDialog& quality) {
            EXPECT_EQ(TextOf(quality, Q::kFieldEdit), "H14");
            EXPECT_EQ(TextOf(quality, Q::kNominalEdit), "0");
            auto& preferred = ControlOf<wxListCtrl>(quality, Q::kPreferredList);
            const long h7 = preferred.FindItem(-1, "H7");
            ASSERT_NE(h7, -1);
            preferred.SetItemState(h7, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            PressOk(quality);
        });
        SetText(dialog, C::kDecimalsEdit, "7");
        Click(dialog, C::kChangeQualityButton);
        // The outer dialog shows the new field at once; the record is checked after the outer OK.
        EXPECT_EQ(TextOf(dialog, C::kQualityEdit), "H7");
        EXPECT_EQ(TextOf(dialog, C::kDecimalsEdit), "3");
        PressOk(dialog);
    });
    EXPECT_EQ(record.csQual, "H7");
    EXPECT_EQ(record._csRound, 3);
}

TEST_F(TuneDlgTest, HelpAsksForItsContext) {
    std::vector<int> contexts;
    ui::SetDialogHelpHandler([&contexts](int context) { contexts.push_back(context); });
    Run([](wxDialog& dialog) {
        Click(dialog, C::kHelpButton);
        PressCancel(dialog);
    });
    // The handler refers to the local vector and is set outside the fixture, so it must be removed
    // before the vector goes away.
    ui::SetDialogHelpHandler(nullptr);
    EXPECT_EQ(contexts, std::vector<int>{5001});
}

}  // namespace
}  // namespace dimchain
