#include "ui/tune_dlg_base.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "ui/dialog_builder.h"

namespace dimchain::ui {

TuneDialogBase::TuneDialogBase(wxWindow* owner, const res::DialogTemplate<res::TuneControl>& layout)
    : wxDialog(owner, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    using C = res::TuneControl;
    CreateDialogItems(this, layout);
    SetAcceleratorTable(MakeAltAcceleratorTable(res::TuneDialogAccelerators()));
    const int dialog = layout.id;
    maxMinRadio_ = RequireControl<wxRadioButton>(*this, dialog, C::kMaxMinRadio);
    probabilisticRadio_ = RequireControl<wxRadioButton>(*this, dialog, C::kProbabilisticRadio);
    riskList_ = RequireControl<wxChoice>(*this, dialog, C::kRiskList);
    for (size_t i = 0; i < distributionButtons_.size(); ++i) {
        distributionButtons_[i] =
            RequireControl<wxBitmapToggleButton>(*this, dialog, kDistributionButtons[i]);
        distributionLabels_[i] =
            RequireControl<wxStaticText>(*this, dialog, kDistributionLabels[i]);
    }
    qualityEdit_ = RequireControl<wxTextCtrl>(*this, dialog, C::kQualityEdit);
    changeQualityButton_ = RequireControl<wxButton>(*this, dialog, C::kChangeQualityButton);
    decimalsEdit_ = RequireControl<wxTextCtrl>(*this, dialog, C::kDecimalsEdit);
    decimalsSpin_ = RequireControl<wxSpinButton>(*this, dialog, C::kDecimalsSpin);
    for (size_t i = 0; i < switches_.size(); ++i) {
        switches_[i] = RequireControl<wxCheckBox>(*this, dialog, kSwitchChecks[i]);
    }
    spreadEdit_ = RequireControl<wxTextCtrl>(*this, dialog, C::kSpreadEdit);
    helpButton_ = RequireControl<wxButton>(*this, dialog, C::kHelpButton);
    RequireControl<wxButton>(*this, dialog, C::kOk);
    RequireControl<wxButton>(*this, dialog, C::kCancel);
}

}  // namespace dimchain::ui
