#include "ui/tune_dlg.h"

#include <wx/bmpbndl.h>
#include <wx/dialog.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "res/dialog_resources.h"
#include "common/tune_settings.h"
#include "ui/logic/dialog_help.h"
#include "ui/logic/dialog_numbers.h"
#include "ui/logic/dialog_tune_values.h"
#include "ui/quality_dlg.h"

namespace dimchain {

namespace {

using ui::Distribution;
using ui::TuneWorkingValues;

enum ControlId {
    kMaxMinRadio = 4003,
    kProbabilisticRadio = 4004,
    kSpreadEdit = 4005,
    kDecimalsEdit = 4006,
    kNormalButton = 4007,
    kQualityEdit = 4008,
    kSimpsonButton = 4009,
    kUniformButton = 4010,
    kChangeQualityButton = 4011,
    kNormalLabel = 4018,
    kSimpsonLabel = 4019,
    kUniformLabel = 4020,
    kDecimalsSpin = 4021,
    kRiskList = 4022,
    kHelpButton = 4002,
};

// The switches' check boxes in the order of TuneWorkingValues::switches.
constexpr std::array<int, ui::kSwitchCount> kSwitchIds = {4012, 4013, 4024, 4025, 4026};
constexpr std::array<int, 3> kDistributionIds = {kNormalButton, kSimpsonButton, kUniformButton};
constexpr std::array<int, 3> kIconIds = {res::kIconNormal, res::kIconSimpson, res::kIconUniform};
constexpr int kIconSize = 32;

int DistributionButtonId(Distribution distribution) {
    return kDistributionIds[static_cast<size_t>(distribution)];
}

class TuneDialogWindow : public wxDialog {
public:
    TuneDialogWindow(wxWindow* owner, CTuneSettings& record)
        : wxDialog(owner, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE),
          record_(record) {
        res::CreateDialogItems(this, res::TuneDialogTemplate());
        SetAcceleratorTable(
            res::MakeAltAcceleratorTable(res::DialogAccelerators(res::kTuneAcceleratorsId)));
        SetUpDistributionButtons();
        Spin()->SetRange(ui::kMinDecimals, ui::kMaxDecimals);
        PlaceDecimalsBesideSpin();
        AddRiskEntries();
        BindControls();
        Load();
    }

    bool TransferDataToWindow() override {
        Radio(kMaxMinRadio)->SetValue(!values_.probabilistic);
        Radio(kProbabilisticRadio)->SetValue(values_.probabilistic);
        Risk()->SetSelection(values_.riskIndex);
        for (int id : kDistributionIds) {
            Toggle(id)->SetValue(id == DistributionButtonId(values_.distribution));
        }
        Edit(kQualityEdit)->ChangeValue(wxString::FromUTF8(values_.quality));
        Edit(kDecimalsEdit)->ChangeValue(wxString::Format(wxS("%u"), unsigned(values_.decimals)));
        Spin()->SetValue(values_.decimals);
        Edit(kSpreadEdit)->ChangeValue(wxString::FromUTF8(ui::FormatDialogDouble(values_.spread)));
        for (size_t i = 0; i < kSwitchIds.size(); ++i) {
            Check(kSwitchIds[i])->SetValue(values_.switches[i]);
        }
        return true;
    }

    // Takes the controls' contents; a refused value shows its message, gets the focus and
    // leaves the working values as they were.
    bool TransferDataFromWindow() override {
        TuneWorkingValues taken = values_;
        taken.probabilistic = !Radio(kMaxMinRadio)->GetValue();
        taken.riskIndex = Risk()->GetSelection() < 0 ? values_.riskIndex : Risk()->GetSelection();
        taken.distribution = CheckedDistribution();
        for (size_t i = 0; i < kSwitchIds.size(); ++i) {
            taken.switches[i] = Check(kSwitchIds[i])->GetValue();
        }
        const ui::CheckedInt decimals =
            ui::CheckDecimals(Edit(kDecimalsEdit)->GetValue().utf8_str().data());
        if (!decimals.value) {
            return Refuse(kDecimalsEdit, decimals.message);
        }
        taken.decimals = *decimals.value;
        const ui::CheckedDouble spread =
            ui::CheckSpread(Edit(kSpreadEdit)->GetValue().utf8_str().data());
        if (!spread.value) {
            return Refuse(kSpreadEdit, spread.message);
        }
        taken.spread = *spread.value;
        values_ = taken;
        return true;
    }

private:
    void SetUpDistributionButtons() {
        for (size_t i = 0; i < kDistributionIds.size(); ++i) {
            Toggle(kDistributionIds[i])
                ->SetBitmap(wxBitmapBundle::FromSVG(res::DialogIconSvg(kIconIds[i]),
                                                    wxSize(kIconSize, kIconSize)));
        }
    }

    // The toolkit's spin button is far wider than the template's: the buddy sits between the end of
    // its label's text and the spin button, so that none of the three covers another.
    void PlaceDecimalsBesideSpin() {
        wxTextCtrl* edit = Edit(kDecimalsEdit);
        const wxRect spin = Spin()->GetRect();
        const wxRect box = edit->GetRect();
        int left = spin.GetLeft() - box.GetWidth();
        if (wxWindow* label = edit->GetPrevSibling()) {
            wxString text = label->GetLabel();
            text.Replace(wxS("&"), wxString());
            left = std::max(left, label->GetPosition().x + label->GetTextExtent(text).x + 4);
        }
        edit->SetSize(left, box.GetTop(), spin.GetLeft() - left, box.GetHeight());
    }

    void AddRiskEntries() {
        for (const RiskEntry& entry : kRiskTable) {
            Risk()->Append(wxString::FromUTF8(entry.riskPercent),
                           reinterpret_cast<void*>(static_cast<intptr_t>(entry.tenths)));
        }
    }

    void BindControls() {
        for (int id : {int(kMaxMinRadio), int(kProbabilisticRadio)}) {
            Bind(
                wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { ChooseMethod(id); }, id);
            Bind(
                wxEVT_MENU, [this, id](wxCommandEvent&) { ChooseMethod(id); }, id);
        }
        for (int id : kDistributionIds) {
            Bind(
                wxEVT_TOGGLEBUTTON, [this, id](wxCommandEvent&) { ChooseDistribution(id); }, id);
            Bind(
                wxEVT_MENU, [this, id](wxCommandEvent&) { ChooseDistribution(id); }, id);
        }
        for (int id : kSwitchIds) {
            Bind(
                wxEVT_CHECKBOX, [this](wxCommandEvent&) { TransferDataFromWindow(); }, id);
            // The accelerator sends the command without a click: the box is toggled here.
            Bind(
                wxEVT_MENU,
                [this, id](wxCommandEvent&) {
                    Check(id)->SetValue(!Check(id)->GetValue());
                    TransferDataFromWindow();
                },
                id);
        }
        Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { ChangeQuality(); }, kChangeQualityButton);
        Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { ChangeQuality(); }, kChangeQualityButton);
        for (int id : {int(kDecimalsEdit), int(kSpreadEdit)}) {
            Bind(
                wxEVT_MENU, [this, id](wxCommandEvent&) { res::FocusAndSelectAll(Edit(id)); }, id);
        }
        Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { Risk()->SetFocus(); }, kRiskList);
        Bind(
            wxEVT_SPIN,
            [this](wxSpinEvent& event) {
                Edit(kDecimalsEdit)->ChangeValue(wxString::Format(wxS("%d"), event.GetPosition()));
            },
            kDecimalsSpin);
        Bind(
            wxEVT_TEXT, [this](wxCommandEvent&) { FollowDecimalsWithSpin(); }, kDecimalsEdit);
        Bind(
            wxEVT_BUTTON, [](wxCommandEvent&) { ui::ShowDialogHelp(ui::kTuneDlgHelpContext); },
            kHelpButton);
        Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { Confirm(); }, wxID_OK);
        Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, wxID_CANCEL);
    }

    // Record to working values, and the controls showing them.
    void Load() {
        values_.LoadFrom(record_);
        EnableProbabilisticControls(values_.probabilistic);
        TransferDataToWindow();
    }

    void ChooseMethod(int id) {
        Radio(kMaxMinRadio)->SetValue(id == kMaxMinRadio);
        Radio(kProbabilisticRadio)->SetValue(id == kProbabilisticRadio);
        EnableProbabilisticControls(id == kProbabilisticRadio);
        TransferDataFromWindow();
    }

    void ChooseDistribution(int id) {
        if (!Toggle(id)->IsEnabled()) {
            return;
        }
        // A click on the checked button would uncheck it: the three act as one group.
        for (int other : kDistributionIds) {
            Toggle(other)->SetValue(other == id);
        }
        TransferDataFromWindow();
    }

    void EnableProbabilisticControls(bool enable) {
        for (int id : {int(kRiskList), int(kNormalButton), int(kSimpsonButton), int(kUniformButton),
                       int(kNormalLabel), int(kSimpsonLabel), int(kUniformLabel)}) {
            FindWindow(id)->Enable(enable);
        }
    }

    void ChangeQuality() {
        CQualityDlg quality;
        quality.fieldText = values_.quality;
        quality.nominalText = "0";
        if (quality.DoModal(this)) {
            values_.quality = quality.fieldText;
            // Everything is shown again from the working values, typed values included.
            TransferDataToWindow();
        }
    }

    void FollowDecimalsWithSpin() {
        const std::optional<int> typed =
            ui::ParseDialogUnsigned(Edit(kDecimalsEdit)->GetValue().utf8_str().data());
        if (typed && *typed >= ui::kMinDecimals && *typed <= ui::kMaxDecimals) {
            Spin()->SetValue(*typed);
        }
    }

    void Confirm() {
        if (!TransferDataFromWindow()) {
            return;
        }
        values_.StoreTo(record_);
        EndModal(wxID_OK);
    }

    void Cancel() {
        EndModal(wxID_CANCEL);
        Load();
    }

    bool Refuse(int editId, const std::string& message) {
        res::ShowRefusal(this, message);
        res::FocusAndSelectAll(Edit(editId));
        return false;
    }

    Distribution CheckedDistribution() {
        if (Toggle(kNormalButton)->GetValue())
            return Distribution::kNormal;
        if (Toggle(kSimpsonButton)->GetValue())
            return Distribution::kSimpson;
        return Distribution::kUniform;
    }

    wxRadioButton* Radio(int id) { return static_cast<wxRadioButton*>(FindWindow(id)); }
    wxBitmapToggleButton* Toggle(int id) {
        return static_cast<wxBitmapToggleButton*>(FindWindow(id));
    }
    wxCheckBox* Check(int id) { return static_cast<wxCheckBox*>(FindWindow(id)); }
    wxTextCtrl* Edit(int id) { return static_cast<wxTextCtrl*>(FindWindow(id)); }
    wxChoice* Risk() { return static_cast<wxChoice*>(FindWindow(kRiskList)); }
    wxSpinButton* Spin() { return static_cast<wxSpinButton*>(FindWindow(kDecimalsSpin)); }

    CTuneSettings& record_;
    TuneWorkingValues values_;
};

}  // namespace

bool CTuneDlg::DoModal(wxWindow* owner) {
    TuneDialogWindow dialog(owner, settings_);
    return dialog.ShowModal() == wxID_OK;
}

}  // namespace dimchain
