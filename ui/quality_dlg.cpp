#include "ui/quality_dlg.h"

#include <wx/dialog.h>

#include <array>

#include "host/host_tolerances.h"
#include "res/dialog_resources.h"
#include "common/tune_settings.h"
#include "ui/logic/dialog_help.h"
#include "ui/logic/dialog_quality_state.h"

namespace dimchain {

namespace {

using ui::FieldListIndex;
using ui::FieldSystem;
using ui::QualityEdit;

enum ControlId {
    kHoleRadio = 4003,
    kShaftRadio = 4004,
    kNominalEdit = 4005,
    kLowerEdit = 4006,
    kUpperEdit = 4008,
    kFieldEdit = 4017,
    kHelpButton = 4002,
};
constexpr std::array<int, ui::kFieldListCount> kListIds = {4014, 4015, 4016};

// The host's deviations of a field; a host that cannot answer gives none, shown as zeros.
void LookUpAtHost(const std::string& field, double nominal, double& upper, double& lower) {
    if (CHostTolerances().LookupDeviations(field, nominal, upper, lower) == FieldLookup::kFailed) {
        upper = 0.0;
        lower = 0.0;
    }
}

class QualityDialogWindow : public wxDialog {
public:
    QualityDialogWindow(wxWindow* owner, const CQualityDlg& caller)
        : wxDialog(owner, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE) {
        state_.fieldText = caller.fieldText;
        state_.upperText = caller.upperText;
        state_.lowerText = caller.lowerText;
        state_.nominalText = caller.nominalText;
        res::CreateDialogItems(this, res::QualityDialogTemplate());
        SetAcceleratorTable(
            res::MakeAltAcceleratorTable(res::DialogAccelerators(res::kQualityAcceleratorsId)));
        if (caller.editMode != 0) {
            Edit(kUpperEdit)->SetEditable(true);
            Edit(kLowerEdit)->SetEditable(true);
        }
        BindControls();
        Open();
    }

    const ui::QualityDialogState& State() const { return state_; }

    bool TransferDataToWindow() override {
        Radio(kHoleRadio)->SetValue(state_.system == FieldSystem::kHole);
        Radio(kShaftRadio)->SetValue(state_.system == FieldSystem::kShaft);
        Edit(kFieldEdit)->ChangeValue(wxString::FromUTF8(state_.fieldText));
        Edit(kUpperEdit)->ChangeValue(wxString::FromUTF8(state_.upperText));
        Edit(kLowerEdit)->ChangeValue(wxString::FromUTF8(state_.lowerText));
        Edit(kNominalEdit)->ChangeValue(wxString::FromUTF8(state_.nominalText));
        return true;
    }

    // Takes the three number texts; with `complain` a text that is not a number is refused with
    // the message and the focus on it.
    bool TakeTexts(bool complain) {
        state_.nominalText = Text(kNominalEdit);
        state_.upperText = Text(kUpperEdit);
        state_.lowerText = Text(kLowerEdit);
        const std::optional<QualityEdit> wrong = state_.FirstNonNumber();
        if (wrong && complain) {
            res::ShowRefusal(this, "Введите число.");
            res::FocusAndSelectAll(Edit(EditIdOf(*wrong)));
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
        for (size_t i = 0; i < kListIds.size(); ++i) {
            const int id = kListIds[i];
            const auto list = static_cast<FieldListIndex>(i);
            List(id)->Bind(wxEVT_LIST_ITEM_SELECTED, [this, list](wxListEvent& event) {
                if (!filling_)
                    TakeSelection(list, static_cast<int>(event.GetIndex()));
            });
            List(id)->Bind(wxEVT_SET_FOCUS, [this, id](wxFocusEvent& event) {
                ClearOtherSelections(id);
                event.Skip();
            });
            Bind(
                wxEVT_MENU, [this, id](wxCommandEvent&) { List(id)->SetFocus(); }, id);
        }
        for (int id : {int(kHoleRadio), int(kShaftRadio)}) {
            Bind(
                wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { ChooseSystem(id); }, id);
            Bind(
                wxEVT_MENU, [this, id](wxCommandEvent&) { ChooseSystem(id); }, id);
        }
        for (int id : {int(kNominalEdit), int(kUpperEdit), int(kLowerEdit)}) {
            Bind(
                wxEVT_MENU, [this, id](wxCommandEvent&) { res::FocusAndSelectAll(Edit(id)); }, id);
            Edit(id)->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
                // Silently: a message box here would take the focus and come straight back.
                TakeTexts(false);
                event.Skip();
            });
        }
        Bind(
            wxEVT_TEXT, [this](wxCommandEvent&) { Recompute(false); }, kNominalEdit);
        for (int id : {int(kUpperEdit), int(kLowerEdit)}) {
            Bind(
                wxEVT_TEXT, [this](wxCommandEvent&) { DeviationTyped(); }, id);
        }
        Bind(
            wxEVT_BUTTON, [](wxCommandEvent&) { ui::ShowDialogHelp(ui::kQualityDlgHelpContext); },
            kHelpButton);
    }

    void FillLists() {
        filling_ = true;
        const ui::FieldLists& lists = ui::SortedFieldLists(state_.system);
        for (size_t i = 0; i < kListIds.size(); ++i) {
            wxListCtrl* list = List(kListIds[i]);
            list->DeleteAllItems();
            for (const std::string& entry : lists[i]) {
                list->InsertItem(list->GetItemCount(), wxString::FromUTF8(entry));
            }
        }
        filling_ = false;
    }

    void SelectInList(const ui::FieldPlace& place) {
        wxListCtrl* list = List(kListIds[place.list]);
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
        Edit(kFieldEdit)->ChangeValue(wxString::FromUTF8(state_.fieldText));
        Recompute(false);
    }

    void ClearOtherSelections(int focusedId) {
        filling_ = true;
        for (int id : kListIds) {
            if (id == focusedId)
                continue;
            wxListCtrl* list = List(id);
            for (long item = -1;
                 (item = list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;) {
                list->SetItemState(item, 0, wxLIST_STATE_SELECTED);
            }
        }
        filling_ = false;
    }

    void ChooseSystem(int id) {
        TakeTexts(true);
        state_.system = id == kHoleRadio ? FieldSystem::kHole : FieldSystem::kShaft;
        Radio(kHoleRadio)->SetValue(id == kHoleRadio);
        Radio(kShaftRadio)->SetValue(id == kShaftRadio);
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
        Edit(kFieldEdit)->ChangeValue(wxString());
    }

    static int EditIdOf(QualityEdit edit) {
        switch (edit) {
            case QualityEdit::kNominal:
                return kNominalEdit;
            case QualityEdit::kUpper:
                return kUpperEdit;
            case QualityEdit::kLower:
                break;
        }
        return kLowerEdit;
    }

    std::string Text(int id) { return Edit(id)->GetValue().utf8_str().data(); }
    wxRadioButton* Radio(int id) { return static_cast<wxRadioButton*>(FindWindow(id)); }
    wxTextCtrl* Edit(int id) { return static_cast<wxTextCtrl*>(FindWindow(id)); }
    wxListCtrl* List(int id) { return static_cast<wxListCtrl*>(FindWindow(id)); }

    ui::QualityDialogState state_;
    bool filling_ = false;
};

}  // namespace

bool CQualityDlg::DoModal(wxWindow* owner) {
    QualityDialogWindow dialog(owner, *this);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    const ui::QualityDialogState& state = dialog.State();
    fieldText = state.fieldText;
    upperText = state.upperText;
    lowerText = state.lowerText;
    nominalText = state.nominalText;
    return true;
}

}  // namespace dimchain
