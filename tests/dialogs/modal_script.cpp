/*
 * Keeps a queue of prepared answers and hands them to modal dialogs as they open, and works
 * controls by sending the events a user's action would cause. A test queues its answers first;
 * Enter then runs for each modal dialog, takes the first answer of the matching kind and either
 * returns a result at once or lets the dialog open with a step scheduled inside it. The control
 * helpers are meant for such steps.
 */
#include "tests/dialogs/modal_script.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <stdexcept>

namespace dimchain::testing {

void ModalScript::OnDialog(std::function<void(wxDialog&)> step) {
    steps_.push_back({Kind::kDialog, std::move(step)});
}

void ModalScript::AnswerMessage(int answer) {
    steps_.push_back({Kind::kMessage, {}, answer});
}

void ModalScript::AnswerFile(const std::string& path) {
    steps_.push_back({Kind::kFile, {}, wxID_OK, path});
}

// Returning wxID_NONE lets the dialog open; another value becomes the result of ShowModal and the
// dialog is not shown.
int ModalScript::Enter(wxDialog* dialog) {
    const bool isMessage = dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr;
    const bool isFile = dynamic_cast<wxFileDialogBase*>(dialog) != nullptr;
    if (isMessage) {
        messages.push_back(
            static_cast<wxMessageDialogBase*>(dialog)->GetMessage().utf8_str().data());
    }
    const Kind kind = isMessage ? Kind::kMessage : isFile ? Kind::kFile : Kind::kDialog;
    // Each kind of dialog takes the first answer meant for its kind.
    const auto next = std::find_if(steps_.begin(), steps_.end(),
                                   [kind](const Step& step) { return step.kind == kind; });
    if (next == steps_.end()) {
        ++unexpected;
        if (kind == Kind::kDialog) {
            // At this point the modal loop has not started and EndModal would have nothing to end.
            // The call is queued and runs inside the loop.
            dialog->CallAfter([dialog] {
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
            });
            return wxID_NONE;
        }
        return wxID_CANCEL;
    }
    // The step leaves the queue before it runs, so a dialog opened from within it finds the
    // answers that follow, not this one again.
    Step step = std::move(*next);
    steps_.erase(next);
    switch (kind) {
        case Kind::kMessage:
            return step.answer;
        case Kind::kFile:
            static_cast<wxFileDialogBase*>(dialog)->SetPath(wxString::FromUTF8(step.path));
            return step.answer;
        case Kind::kDialog:
            break;
    }
    // The function is moved into the queued call because the local step is gone by the time the
    // dialog's loop runs it.
    dialog->CallAfter([dialog, run = std::move(step.run)] { run(*dialog); });
    return wxID_NONE;
}

// An unknown id throws, so a wrong id ends the step instead of passing as a click without effect.
void Click(wxWindow& dialog, ControlId controlId) {
    const int id = controlId.number;
    wxWindow* control = dialog.FindWindow(id);
    if (control == nullptr) {
        throw std::runtime_error("no control " + std::to_string(id));
    }
    wxCommandEvent event;
    event.SetId(id);
    event.SetEventObject(control);
    // SetValue changes these controls without sending an event, so the event is built by hand and
    // carries the new state. A radio button ends up on however often it is clicked; the other two
    // flip.
    if (auto* check = dynamic_cast<wxCheckBox*>(control)) {
        check->SetValue(!check->GetValue());
        event.SetEventType(wxEVT_CHECKBOX);
        event.SetInt(check->GetValue());
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
        radio->SetValue(true);
        event.SetEventType(wxEVT_RADIOBUTTON);
        event.SetInt(1);
    } else if (auto* toggle = dynamic_cast<wxToggleButtonBase*>(control)) {
        toggle->SetValue(!toggle->GetValue());
        event.SetEventType(wxEVT_TOGGLEBUTTON);
        event.SetInt(toggle->GetValue());
    } else {
        event.SetEventType(wxEVT_BUTTON);
    }
    if (!control->IsEnabled()) {
        return;  // a disabled control takes no clicks
    }
    control->ProcessWindowEvent(event);
}

void SetText(wxWindow& dialog, ControlId id, const std::string& text) {
    // For a text control SetValue sends the text event itself, so none is built here.
    ControlOf<wxTextCtrl>(dialog, id).SetValue(wxString::FromUTF8(text));
}

std::string TextOf(wxWindow& dialog, ControlId id) {
    return ControlOf<wxTextCtrl>(dialog, id).GetValue().utf8_str().data();
}

void SelectChoice(wxWindow& dialog, ControlId id, int index) {
    auto& choice = ControlOf<wxChoice>(dialog, id);
    // SetSelection is silent, so the choice event has to follow it; the order lets a handler read
    // the new selection from the control.
    choice.SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, id.number);
    event.SetEventObject(&choice);
    event.SetInt(index);
    choice.ProcessWindowEvent(event);
}

bool PressAlt(wxWindow& dialog, char key) {
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = key;
    press.m_altDown = true;
    const wxAcceleratorTable* table = dialog.GetAcceleratorTable();
    // -1 covers both a dialog without a table and a key without an entry. The key is looked up as
    // given, so callers pass it the way the table stores it, for example 'N'.
    const int command = table != nullptr ? table->GetCommand(press) : -1;
    if (command == -1) {
        return false;
    }
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(event);
    return true;
}

// The dialog must contain a window with the id wxID_OK. The event starts at that button and
// travels up to the dialog, as a real press would.
void PressOk(wxWindow& dialog) {
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.FindWindow(wxID_OK)->ProcessWindowEvent(event);
}

void PressCancel(wxWindow& dialog) {
    wxCommandEvent event(wxEVT_BUTTON, wxID_CANCEL);
    event.SetEventObject(dialog.FindWindow(wxID_CANCEL));
    dialog.FindWindow(wxID_CANCEL)->ProcessWindowEvent(event);
}

}  // namespace dimchain::testing
