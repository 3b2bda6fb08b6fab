#include "ui/tune_dlg.h"

#include <wx/bmpbndl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/tune_settings.h"
#include "ui/dialog_builder.h"
#include "ui/logic/dialog_help.h"
#include "ui/logic/dialog_numbers.h"
#include "ui/logic/dialog_tune_values.h"
#include "ui/quality_dlg.h"
#include "ui/tune_dlg_base.h"

namespace dimchain {

namespace {

using res::TuneControl;
using ui::Distribution;
using ui::TuneWorkingValues;

constexpr std::array<int, 3> kIconIds = {res::kIconNormal, res::kIconSimpson, res::kIconUniform};
constexpr int kIconSize = 32;

constexpr int Id(TuneControl control) {
    return res::ControlNumber(control);
}

class TuneDialogWindow : public ui::TuneDialogBase {
public:
    TuneDialogWindow(wxWindow* owner, CTuneSettings& record)
        : TuneDialogBase(owner), record_(record) {
        SetUpDistributionButtons();
        decimalsSpin_->SetRange(ui::kMinDecimals, ui::kMaxDecimals);
        PlaceDecimalsBesideSpin();
        AddRiskEntries();
        BindControls();
        Load();
    }

    bool TransferDataToWindow() override {
        maxMinRadio_->SetValue(!values_.probabilistic);
        probabilisticRadio_->SetValue(values_.probabilistic);
        riskList_->SetSelection(values_.riskIndex);
        for (size_t i = 0; i < distributionButtons_.size(); ++i) {
            distributionButtons_[i]->SetValue(i == static_cast<size_t>(values_.distribution));
        }
        qualityEdit_->ChangeValue(wxString::FromUTF8(values_.quality));
        decimalsEdit_->ChangeValue(wxString::Format(wxS("%u"), unsigned(values_.decimals)));
        decimalsSpin_->SetValue(values_.decimals);
        spreadEdit_->ChangeValue(wxString::FromUTF8(ui::FormatDialogDouble(values_.spread)));
        for (size_t i = 0; i < switches_.size(); ++i) {
            switches_[i]->SetValue(values_.switches[i]);
        }
        return true;
    }

    // Takes the controls' contents; a refused value shows its message, gets the focus and
    // leaves the working values as they were.
    bool TransferDataFromWindow() override {
        TuneWorkingValues taken = values_;
        taken.probabilistic = !maxMinRadio_->GetValue();
        taken.riskIndex =
            riskList_->GetSelection() < 0 ? values_.riskIndex : riskList_->GetSelection();
        taken.distribution = CheckedDistribution();
        for (size_t i = 0; i < switches_.size(); ++i) {
            taken.switches[i] = switches_[i]->GetValue();
        }
        const ui::CheckedInt decimals =
            ui::CheckDecimals(decimalsEdit_->GetValue().utf8_str().data());
        if (!decimals.value) {
            return Refuse(decimalsEdit_, decimals.message);
        }
        taken.decimals = *decimals.value;
        const ui::CheckedDouble spread = ui::CheckSpread(spreadEdit_->GetValue().utf8_str().data());
        if (!spread.value) {
            return Refuse(spreadEdit_, spread.message);
        }
        taken.spread = *spread.value;
        values_ = taken;
        return true;
    }

private:
    void SetUpDistributionButtons() {
        for (size_t i = 0; i < distributionButtons_.size(); ++i) {
            distributionButtons_[i]->SetBitmap(wxBitmapBundle::FromSVG(
                res::DialogIconSvg(kIconIds[i]), wxSize(kIconSize, kIconSize)));
        }
    }

    // The toolkit's spin button is far wider than the template's: the buddy sits between the end of
    // its label's text and the spin button, so that none of the three covers another.
    void PlaceDecimalsBesideSpin() {
        wxTextCtrl* edit = decimalsEdit_;
        const wxRect spin = decimalsSpin_->GetRect();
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
            riskList_->Append(wxString::FromUTF8(entry.riskPercent),
                              reinterpret_cast<void*>(static_cast<intptr_t>(entry.tenths)));
        }
    }

    void BindControls() {
        for (TuneControl id : {TuneControl::kMaxMinRadio, TuneControl::kProbabilisticRadio}) {
            Bind(
                wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { ChooseMethod(id); }, Id(id));
            Bind(
                wxEVT_MENU, [this, id](wxCommandEvent&) { ChooseMethod(id); }, Id(id));
        }
        for (size_t i = 0; i < ui::kDistributionButtons.size(); ++i) {
            const auto distribution = static_cast<Distribution>(i);
            const int id = Id(ui::kDistributionButtons[i]);
            Bind(
                wxEVT_TOGGLEBUTTON,
                [this, distribution](wxCommandEvent&) { ChooseDistribution(distribution); }, id);
            Bind(
                wxEVT_MENU,
                [this, distribution](wxCommandEvent&) { ChooseDistribution(distribution); }, id);
        }
        for (size_t i = 0; i < switches_.size(); ++i) {
            wxCheckBox* check = switches_[i];
            const int id = Id(ui::kSwitchChecks[i]);
            Bind(
                wxEVT_CHECKBOX, [this](wxCommandEvent&) { TransferDataFromWindow(); }, id);
            // The accelerator sends the command without a click: the box is toggled here.
            Bind(
                wxEVT_MENU,
                [this, check](wxCommandEvent&) {
                    check->SetValue(!check->GetValue());
                    TransferDataFromWindow();
                },
                id);
        }
        const int change = Id(TuneControl::kChangeQualityButton);
        Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { ChangeQuality(); }, change);
        Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { ChangeQuality(); }, change);
        for (wxTextCtrl* edit : {decimalsEdit_, spreadEdit_}) {
            Bind(
                wxEVT_MENU, [edit](wxCommandEvent&) { ui::FocusAndSelectAll(edit); },
                edit->GetId());
        }
        Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { riskList_->SetFocus(); },
            Id(TuneControl::kRiskList));
        Bind(
            wxEVT_SPIN,
            [this](wxSpinEvent& event) {
                decimalsEdit_->ChangeValue(wxString::Format(wxS("%d"), event.GetPosition()));
            },
            Id(TuneControl::kDecimalsSpin));
        Bind(
            wxEVT_TEXT, [this](wxCommandEvent&) { FollowDecimalsWithSpin(); },
            Id(TuneControl::kDecimalsEdit));
        Bind(
            wxEVT_BUTTON, [](wxCommandEvent&) { ui::ShowDialogHelp(ui::kTuneDlgHelpContext); },
            Id(TuneControl::kHelpButton));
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

    void ChooseMethod(TuneControl id) {
        const bool probabilistic = id == TuneControl::kProbabilisticRadio;
        maxMinRadio_->SetValue(!probabilistic);
        probabilisticRadio_->SetValue(probabilistic);
        EnableProbabilisticControls(probabilistic);
        TransferDataFromWindow();
    }

    void ChooseDistribution(Distribution distribution) {
        const size_t chosen = static_cast<size_t>(distribution);
        if (!distributionButtons_[chosen]->IsEnabled()) {
            return;
        }
        // A click on the checked button would uncheck it: the three act as one group.
        for (size_t i = 0; i < distributionButtons_.size(); ++i) {
            distributionButtons_[i]->SetValue(i == chosen);
        }
        TransferDataFromWindow();
    }

    void EnableProbabilisticControls(bool enable) {
        riskList_->Enable(enable);
        for (size_t i = 0; i < distributionButtons_.size(); ++i) {
            distributionButtons_[i]->Enable(enable);
            distributionLabels_[i]->Enable(enable);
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
            ui::ParseDialogUnsigned(decimalsEdit_->GetValue().utf8_str().data());
        if (typed && *typed >= ui::kMinDecimals && *typed <= ui::kMaxDecimals) {
            decimalsSpin_->SetValue(*typed);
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

    bool Refuse(wxTextCtrl* edit, const std::string& message) {
        ui::ShowRefusal(this, message);
        ui::FocusAndSelectAll(edit);
        return false;
    }

    Distribution CheckedDistribution() {
        if (distributionButtons_[0]->GetValue())
            return Distribution::kNormal;
        if (distributionButtons_[1]->GetValue())
            return Distribution::kSimpson;
        return Distribution::kUniform;
    }

    CTuneSettings& record_;
    TuneWorkingValues values_;
};

}  // namespace

bool CTuneDlg::DoModal(wxWindow* owner) {
    // A template that lacks a control leaves the settings as they are, told, not a crash.
    try {
        TuneDialogWindow dialog(owner, settings_);
        return dialog.ShowModal() == wxID_OK;
    } catch (const ui::MissingControlError& error) {
        ui::ShowRefusal(owner, error.what());
        return false;
    }
}

}  // namespace dimchain
