#include "ui/quality_dlg.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <memory>

#include "common/tune_settings.h"
#include "engine/chain_link.h"
#include "host/host_tolerances.h"
#include "host/nimbor_api.h"
#include "ui/dialog_builder.h"
#include "ui/logic/dialog_help.h"
#include "ui/logic/dialog_quality_state.h"
#include "ui/quality_dlg_base.h"

namespace dimchain {

namespace {

using ui::FieldListIndex;
using ui::FieldSystem;
using ui::QualityEdit;

// The host's deviations of a field; a host that cannot answer gives none, shown as zeros.
void LookUpAtHost(const std::string& field, double nominal, double& upper, double& lower) {
    if (CHostTolerances().LookupDeviations(field, nominal, upper, lower) == FieldLookup::kFailed) {
        upper = 0.0;
        lower = 0.0;
    }
}

class QualityDialogWindow : public ui::QualityDialogBase {
public:
    QualityDialogWindow(wxWindow* owner, const CQualityDlg& caller) : QualityDialogBase(owner) {
        state_.fieldText = caller.fieldText;
        state_.upperText = caller.upperText;
        state_.lowerText = caller.lowerText;
        state_.nominalText = caller.nominalText;
        if (caller.editMode != 0) {
            upperEdit_->SetEditable(true);
            lowerEdit_->SetEditable(true);
        }
        BindControls();
        Open();
    }

    const ui::QualityDialogState& State() const { return state_; }

    bool TransferDataToWindow() override {
        holeRadio_->SetValue(state_.system == FieldSystem::kHole);
        shaftRadio_->SetValue(state_.system == FieldSystem::kShaft);
        fieldEdit_->ChangeValue(wxString::FromUTF8(state_.fieldText));
        upperEdit_->ChangeValue(wxString::FromUTF8(state_.upperText));
        lowerEdit_->ChangeValue(wxString::FromUTF8(state_.lowerText));
        nominalEdit_->ChangeValue(wxString::FromUTF8(state_.nominalText));
        return true;
    }

    // Takes the three number texts; with `complain` a text that is not a number is refused with
    // the message and the focus on it.
    bool TakeTexts(bool complain) {
        state_.nominalText = Text(nominalEdit_);
        state_.upperText = Text(upperEdit_);
        state_.lowerText = Text(lowerEdit_);
        const std::optional<QualityEdit> wrong = state_.FirstNonNumber();
        if (wrong && complain) {
            ui::ShowRefusal(this, "Введите число.");
            ui::FocusAndSelectAll(EditOf(*wrong));
        }
        return !wrong;
    }

    bool TransferDataFromWindow() override { return TakeTexts(true); }

private:
    void Open() {
        const std::optional<ui::FieldPlace> place = state_.SearchOnOpening();
        FillLists();
        TransferDataToWindow();
        if (place) {
            SelectInList(*place);
        }
        Recompute(false);
    }

    void BindControls() {
        for (size_t i = 0; i < lists_.size(); ++i) {
            wxListCtrl* list = lists_[i];
            const auto index = static_cast<FieldListIndex>(i);
            list->Bind(wxEVT_LIST_ITEM_SELECTED, [this, index](wxListEvent& event) {
                if (!filling_)
                    TakeSelection(index, static_cast<int>(event.GetIndex()));
            });
            list->Bind(wxEVT_SET_FOCUS, [this, list](wxFocusEvent& event) {
                ClearOtherSelections(list);
                event.Skip();
            });
            Bind(
                wxEVT_MENU, [list](wxCommandEvent&) { list->SetFocus(); }, list->GetId());
        }
        for (wxRadioButton* radio : {holeRadio_, shaftRadio_}) {
            const FieldSystem system =
                radio == holeRadio_ ? FieldSystem::kHole : FieldSystem::kShaft;
            Bind(
                wxEVT_RADIOBUTTON, [this, system](wxCommandEvent&) { ChooseSystem(system); },
                radio->GetId());
            Bind(
                wxEVT_MENU, [this, system](wxCommandEvent&) { ChooseSystem(system); },
                radio->GetId());
        }
        for (wxTextCtrl* edit : {nominalEdit_, upperEdit_, lowerEdit_}) {
            Bind(
                wxEVT_MENU, [edit](wxCommandEvent&) { ui::FocusAndSelectAll(edit); },
                edit->GetId());
            edit->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
                // Silently: a message box here would take the focus and come straight back.
                TakeTexts(false);
                event.Skip();
            });
        }
        Bind(
            wxEVT_TEXT, [this](wxCommandEvent&) { Recompute(false); }, nominalEdit_->GetId());
        for (wxTextCtrl* edit : {upperEdit_, lowerEdit_}) {
            Bind(
                wxEVT_TEXT, [this](wxCommandEvent&) { DeviationTyped(); }, edit->GetId());
        }
        Bind(
            wxEVT_BUTTON, [](wxCommandEvent&) { ui::ShowDialogHelp(ui::kQualityDlgHelpContext); },
            helpButton_->GetId());
    }

    void FillLists() {
        filling_ = true;
        const ui::FieldLists& lists = ui::SortedFieldLists(state_.system);
        for (size_t i = 0; i < lists_.size(); ++i) {
            wxListCtrl* list = lists_[i];
            list->DeleteAllItems();
            for (const std::string& entry : lists[i]) {
                list->InsertItem(list->GetItemCount(), wxString::FromUTF8(entry));
            }
        }
        filling_ = false;
    }

    void SelectInList(const ui::FieldPlace& place) {
        wxListCtrl* list = lists_[place.list];
        list->SetFocus();
        filling_ = true;
        list->SetItemState(place.index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list->EnsureVisible(place.index);
        filling_ = false;
        TakeSelection(place.list, place.index);
    }

    void TakeSelection(FieldListIndex list, int index) {
        state_.TakeEntry(list, index);
        fieldEdit_->ChangeValue(wxString::FromUTF8(state_.fieldText));
        Recompute(false);
    }

    void ClearOtherSelections(const wxListCtrl* focused) {
        filling_ = true;
        for (wxListCtrl* list : lists_) {
            if (list == focused)
                continue;
            for (long item = -1;
                 (item = list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;) {
                list->SetItemState(item, 0, wxLIST_STATE_SELECTED);
            }
        }
        filling_ = false;
    }

    void ChooseSystem(FieldSystem system) {
        TakeTexts(true);
        state_.system = system;
        holeRadio_->SetValue(system == FieldSystem::kHole);
        shaftRadio_->SetValue(system == FieldSystem::kShaft);
        FillLists();
    }

    void Recompute(bool complain) {
        if (!TakeTexts(complain)) {
            return;
        }
        if (state_.RecomputeDeviations(LookUpAtHost, TuneSettings())) {
            TransferDataToWindow();
        }
    }

    void DeviationTyped() {
        state_.DeviationTyped();
        fieldEdit_->ChangeValue(wxString());
    }

    wxTextCtrl* EditOf(QualityEdit edit) const {
        switch (edit) {
            case QualityEdit::kNominal:
                return nominalEdit_;
            case QualityEdit::kUpper:
                return upperEdit_;
            case QualityEdit::kLower:
                break;
        }
        return lowerEdit_;
    }

    static std::string Text(const wxTextCtrl* edit) { return edit->GetValue().utf8_str().data(); }

    ui::QualityDialogState state_;
    bool filling_ = false;
};

}  // namespace

bool CQualityDlg::DoModal(wxWindow* owner) {
    // A template that lacks a control leaves the texts as they are, told, not a crash.
    std::unique_ptr<QualityDialogWindow> dialog;
    try {
        dialog = std::make_unique<QualityDialogWindow>(owner, *this);
    } catch (const ui::MissingControlError& error) {
        ui::ShowRefusal(owner, error.what());
        return false;
    }
    if (dialog->ShowModal() != wxID_OK) {
        return false;
    }
    const ui::QualityDialogState& state = dialog->State();
    fieldText = state.fieldText;
    upperText = state.upperText;
    lowerText = state.lowerText;
    nominalText = state.nominalText;
    return true;
}

}  // namespace dimchain
