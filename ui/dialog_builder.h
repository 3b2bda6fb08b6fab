// Builds a dialog's controls from its template and finds them again, typed, once: a control the
// template lacks, or one of another kind, is an error when the dialog is made, not later.
#pragma once

#include <wx/accel.h>
#include <wx/window.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "res/dialog_template.h"

class wxTextCtrl;

namespace dimchain::ui {

// The template and the code that uses it disagree about a control.
class MissingControlError : public std::logic_error {
public:
    MissingControlError(int dialogId, int controlId);
};

// The toolkit's id for a template id: OK and Cancel (1 and 2) become the toolkit's own, which
// make Enter, Escape and the dialog's result work; static controls get none of their own.
int DialogToolkitId(int templateId);

// Creates one item as a child of `dialog`, its place and size in dialog units.
wxWindow* CreateDialogItem(wxWindow* dialog, int id, res::ItemKind kind, const char* text, int x,
                           int y, int width, int height);
void SetDialogCaption(wxWindow* dialog, const char* caption);
// The dialog's client size in dialog units.
void SetDialogClientSize(wxWindow* dialog, int width, int height);

// Creates every item of `dialogTemplate` as a child of `dialog`, in template order (which is the
// tab order), and gives the dialog its caption and client size.
template <class ControlId>
void CreateDialogItems(wxWindow* dialog, const res::DialogTemplate<ControlId>& dialogTemplate) {
    SetDialogCaption(dialog, dialogTemplate.caption);
    for (const res::DialogItem<ControlId>& item : dialogTemplate.items) {
        CreateDialogItem(dialog, res::ControlNumber(item.id), item.kind, item.text, item.x, item.y,
                         item.width, item.height);
    }
    SetDialogClientSize(dialog, dialogTemplate.width, dialogTemplate.height);
}

// The control `id` of `dialog` (made from template `dialogId`) as a `Control`; throws
// MissingControlError when there is none of that kind.
template <class Control, class ControlId>
Control* RequireControl(wxWindow& dialog, int dialogId, ControlId id) {
    const int number = res::ControlNumber(id);
    auto* control = dynamic_cast<Control*>(dialog.FindWindow(DialogToolkitId(number)));
    if (control == nullptr) {
        throw MissingControlError(dialogId, number);
    }
    return control;
}

wxAcceleratorTable MakeAltAcceleratorTable(const std::vector<std::pair<char, int>>& keys);

template <class ControlId>
wxAcceleratorTable MakeAltAcceleratorTable(
    const std::vector<res::AltAccelerator<ControlId>>& keys) {
    std::vector<std::pair<char, int>> entries;
    for (const res::AltAccelerator<ControlId>& key : keys) {
        entries.emplace_back(key.key, res::ControlNumber(key.control));
    }
    return MakeAltAcceleratorTable(entries);
}

// Focuses an edit with its whole text selected and the caret in view, as a mnemonic does.
void FocusAndSelectAll(wxTextCtrl* edit);

// The message box of a refused value, with the library's title and OK only.
void ShowRefusal(wxWindow* parent, const std::string& message);

}  // namespace dimchain::ui
