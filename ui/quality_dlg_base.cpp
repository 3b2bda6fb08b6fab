#include "ui/quality_dlg_base.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "ui/dialog_builder.h"

namespace dimchain::ui {

QualityDialogBase::QualityDialogBase(wxWindow* owner,
                                     const res::DialogTemplate<res::QualityControl>& layout)
    : wxDialog(owner, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    using C = res::QualityControl;
    CreateDialogItems(this, layout);
    SetAcceleratorTable(MakeAltAcceleratorTable(res::QualityDialogAccelerators()));
    const int dialog = layout.id;
    for (size_t i = 0; i < lists_.size(); ++i) {
        lists_[i] = RequireControl<wxListCtrl>(*this, dialog, kFieldListControls[i]);
    }
    holeRadio_ = RequireControl<wxRadioButton>(*this, dialog, C::kHoleRadio);
    shaftRadio_ = RequireControl<wxRadioButton>(*this, dialog, C::kShaftRadio);
    nominalEdit_ = RequireControl<wxTextCtrl>(*this, dialog, C::kNominalEdit);
    upperEdit_ = RequireControl<wxTextCtrl>(*this, dialog, C::kUpperEdit);
    lowerEdit_ = RequireControl<wxTextCtrl>(*this, dialog, C::kLowerEdit);
    fieldEdit_ = RequireControl<wxTextCtrl>(*this, dialog, C::kFieldEdit);
    helpButton_ = RequireControl<wxButton>(*this, dialog, C::kHelpButton);
    RequireControl<wxButton>(*this, dialog, C::kOk);
    RequireControl<wxButton>(*this, dialog, C::kCancel);
}

}  // namespace dimchain::ui
