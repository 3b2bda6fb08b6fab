// The tolerance field dialog's window as its template makes it: every control it uses, typed,
// found once when the window is made, and its Alt keys.
#pragma once

#include <wx/dialog.h>

#include <array>

#include "res/quality_dialog_template.h"
#include "ui/logic/dialog_field_lists.h"

class wxButton;
class wxListCtrl;
class wxRadioButton;
class wxTextCtrl;

namespace dimchain::ui {

// The three field lists in the order of ui::FieldListIndex.
inline constexpr std::array<res::QualityControl, kFieldListCount> kFieldListControls = {
    res::QualityControl::kPreferredList, res::QualityControl::kMainList,
    res::QualityControl::kAdditionalList};

class QualityDialogBase : public wxDialog {
public:
    // Throws MissingControlError when `layout` lacks a control the dialog uses.
    explicit QualityDialogBase(
        wxWindow* owner,
        const res::DialogTemplate<res::QualityControl>& layout = res::QualityDialogTemplate());

protected:
    std::array<wxListCtrl*, kFieldListCount> lists_{};
    wxRadioButton* holeRadio_ = nullptr;
    wxRadioButton* shaftRadio_ = nullptr;
    wxTextCtrl* nominalEdit_ = nullptr;
    wxTextCtrl* upperEdit_ = nullptr;
    wxTextCtrl* lowerEdit_ = nullptr;
    wxTextCtrl* fieldEdit_ = nullptr;
    wxButton* helpButton_ = nullptr;
};

}  // namespace dimchain::ui
