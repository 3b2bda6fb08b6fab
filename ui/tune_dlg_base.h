// The settings dialog's window as its template makes it: every control it uses, typed, found
// once when the window is made, and its Alt keys.
#pragma once

#include <wx/bmpbndl.h>
#include <wx/dialog.h>

#include <array>

#include "res/tune_dialog_template.h"
#include "ui/logic/dialog_tune_values.h"

class wxBitmapToggleButton;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;

namespace dimchain::ui {

// The distributions' buttons and labels in the order of ui::Distribution.
inline constexpr std::array<res::TuneControl, 3> kDistributionButtons = {
    res::TuneControl::kNormalButton, res::TuneControl::kSimpsonButton,
    res::TuneControl::kUniformButton};
inline constexpr std::array<res::TuneControl, 3> kDistributionLabels = {
    res::TuneControl::kNormalLabel, res::TuneControl::kSimpsonLabel,
    res::TuneControl::kUniformLabel};
// The switches' check boxes in the order of TuneWorkingValues::switches.
inline constexpr std::array<res::TuneControl, kSwitchCount> kSwitchChecks = {
    res::TuneControl::kAutoApplyCheck, res::TuneControl::kAutoRecalcCheck,
    res::TuneControl::kReportCloseWarningCheck, res::TuneControl::kMinimizeCheck,
    res::TuneControl::kHighlightChainCheck};

class TuneDialogBase : public wxDialog {
public:
    // Throws MissingControlError when `layout` lacks a control the dialog uses.
    explicit TuneDialogBase(wxWindow* owner, const res::DialogTemplate<res::TuneControl>& layout =
                                                 res::TuneDialogTemplate());

protected:
    wxRadioButton* maxMinRadio_ = nullptr;
    wxRadioButton* probabilisticRadio_ = nullptr;
    wxChoice* riskList_ = nullptr;
    std::array<wxBitmapToggleButton*, 3> distributionButtons_{};
    std::array<wxStaticText*, 3> distributionLabels_{};
    wxTextCtrl* qualityEdit_ = nullptr;
    wxButton* changeQualityButton_ = nullptr;
    wxTextCtrl* decimalsEdit_ = nullptr;
    wxSpinButton* decimalsSpin_ = nullptr;
    std::array<wxCheckBox*, kSwitchCount> switches_{};
    wxTextCtrl* spreadEdit_ = nullptr;
    wxButton* helpButton_ = nullptr;
};

}  // namespace dimchain::ui
