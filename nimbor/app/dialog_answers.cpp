#include "nimbor/app/dialog_answers.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>

#include "nimbor/app/logic/script.h"

namespace nimbor::app {
namespace {

constexpr int kFileCheckMilliseconds = 10;
// How long a file chooser may take to show a path before the script gives up on it.
constexpr int kFileDialogPatienceMilliseconds = 5000;

wxString U8(const std::string& text) {
    return wxString::FromUTF8(text.c_str());
}

std::string MessageText(const wxMessageDialogBase& box) {
    std::string text = box.GetMessage().utf8_string();
    const std::string extended = box.GetExtendedMessage().utf8_string();
    if (!extended.empty()) {
        text += "\n" + extended;
    }
    return text;
}

bool MessageHasButton(long style, int id) {
    switch (id) {
        case wxID_YES:
        case wxID_NO:
            return (style & wxYES_NO) != 0;
        case wxID_OK:
            return (style & wxYES_NO) == 0 || (style & wxOK) != 0;
        case wxID_CANCEL:
            return (style & wxCANCEL) != 0;
        case wxID_HELP:
            return (style & wxHELP) != 0;
        default:
            return false;
    }
}

void SendCommand(wxWindow* control, wxEventType type, int selection, const wxString& text) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(selection);
    event.SetString(text);
    control->GetEventHandler()->ProcessEvent(event);
}

bool SelectItem(wxItemContainer& items, wxWindow* control, wxEventType type,
                const std::string& value, std::string& error) {
    int index = items.FindString(U8(value), true);
    if (index == wxNOT_FOUND && !ParseScriptInteger(value, index)) {
        error = "нет пункта '" + value + "'";
        return false;
    }
    if (index < 0 || index >= static_cast<int>(items.GetCount())) {
        error = "нет пункта " + value;
        return false;
    }
    items.SetSelection(index);
    SendCommand(control, type, index, items.GetString(index));
    return true;
}

bool ParseSwitch(const std::string& value, bool& on) {
    if (value == "1" || value == "on" || value == "true" || value == "yes") {
        on = true;
        return true;
    }
    if (value == "0" || value == "off" || value == "false" || value == "no") {
        on = false;
        return true;
    }
    return false;
}

}  // namespace

DialogAnswers::DialogAnswers(FailureSink failures) : failures_(std::move(failures)) {
    fileTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CheckFileDialog(); });
}

DialogAnswers::~DialogAnswers() {
    fileTimer_.Stop();
}

int DialogAnswers::ButtonId(const std::string& name) {
    if (name == "ok" || name == "OK" || name == "ОК") {
        return wxID_OK;
    }
    if (name == "cancel" || name == "Отмена") {
        return wxID_CANCEL;
    }
    if (name == "yes" || name == "Да") {
        return wxID_YES;
    }
    if (name == "no" || name == "Нет") {
        return wxID_NO;
    }
    if (name == "help") {
        return wxID_HELP;
    }
    int id = wxID_NONE;
    return ParseScriptInteger(name, id) ? id : wxID_NONE;
}

void DialogAnswers::Fail(const std::string& why) {
    if (failures_) {
        failures_(why);
    }
}

bool DialogAnswers::TakeAnswer(DialogAnswer::Kind kind, DialogAnswer& answer) {
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [kind](const DialogAnswer& a) { return a.kind == kind; });
    if (found == pending_.end()) {
        return false;
    }
    answer = std::move(*found);
    pending_.erase(found);
    return true;
}

int DialogAnswers::Opened(wxDialog* dialog) {
    openDialogs_.push_back(dialog);
    return wxID_NONE;
}

int DialogAnswers::Enter(wxDialog* dialog) {
    // A native file dialog enters the hook once for itself and again for the dialog it is.
    if (dialog == fileDialog_) {
        return Opened(dialog);
    }
    if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr) {
        return AnswerMessage(dialog);
    }
    if (dynamic_cast<wxFileDialogBase*>(dialog) != nullptr) {
        return AnswerFile(dialog);
    }
    return AnswerDialog(dialog);
}

int DialogAnswers::AnswerMessage(wxDialog* dialog) {
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    const std::string text = MessageText(*box);
    messages_.push_back(text);
    const long style = box->GetMessageDialogStyle();
    const int fallback = MessageHasButton(style, wxID_CANCEL) ? wxID_CANCEL
                         : MessageHasButton(style, wxID_NO)   ? wxID_NO
                                                              : wxID_OK;
    DialogAnswer answer;
    if (!TakeAnswer(DialogAnswer::Kind::kMessage, answer)) {
        Fail("неожиданное окно сообщения: " + text);
        return fallback;
    }
    const int id = ButtonId(answer.button);
    if (!MessageHasButton(style, id)) {
        Fail("в окне сообщения нет кнопки '" + answer.button + "': " + text);
        return fallback;
    }
    return id;
}

int DialogAnswers::AnswerFile(wxDialog* dialog) {
    auto* files = dynamic_cast<wxFileDialogBase*>(dialog);
    DialogAnswer answer;
    if (!TakeAnswer(DialogAnswer::Kind::kFile, answer)) {
        Fail("неожиданный диалог выбора файла: " + files->GetMessage().utf8_string());
        return wxID_CANCEL;
    }
    if (answer.path.empty()) {
        return wxID_CANCEL;
    }
    // A chooser reports the path it holds in full: so is the path it is given.
    wxFileName full(U8(answer.path));
    full.MakeAbsolute();
    answer.path = full.GetFullPath().utf8_string();
    files->SetPath(U8(answer.path));
    if (files->GetPath().utf8_string() == answer.path) {
        return wxID_OK;
    }
    // A native file chooser may only report the path once it is on screen and has read the
    // folder: show it and confirm as soon as it holds the path, as a user would press OK then.
    fileDialog_ = dialog;
    filePath_ = answer.path;
    fileChecks_ = 0;
    fileTimer_.Start(kFileCheckMilliseconds);
    return Opened(dialog);
}

void DialogAnswers::CheckFileDialog() {
    auto* files = dynamic_cast<wxFileDialogBase*>(fileDialog_);
    if (files == nullptr) {
        fileTimer_.Stop();
        return;
    }
    if (files->GetPath().utf8_string() == filePath_) {
        fileTimer_.Stop();
        fileDialog_ = nullptr;
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(files);
        files->GetEventHandler()->ProcessEvent(ok);
        return;
    }
    if (++fileChecks_ * kFileCheckMilliseconds >= kFileDialogPatienceMilliseconds) {
        fileTimer_.Stop();
        fileDialog_ = nullptr;
        Fail("диалог выбора файла не принял путь " + filePath_);
        files->EndModal(wxID_CANCEL);
    }
}

void DialogAnswers::Exit(wxDialog* dialog) {
    if (dialog == fileDialog_) {
        fileTimer_.Stop();
        fileDialog_ = nullptr;
    }
    const auto open = std::find(openDialogs_.rbegin(), openDialogs_.rend(), dialog);
    if (open != openDialogs_.rend()) {
        openDialogs_.erase(std::next(open).base());
    }
}

int DialogAnswers::AnswerDialog(wxDialog* dialog) {
    DialogAnswer answer;
    if (!TakeAnswer(DialogAnswer::Kind::kDialog, answer)) {
        Fail("неожиданный диалог: " + dialog->GetTitle().utf8_string());
        return wxID_CANCEL;
    }
    // The dialog is filled in and its button pressed once its own loop runs, as a user would.
    dialog->CallAfter([this, dialog, answer] {
        for (const auto& [id, value] : answer.values) {
            wxWindow* control = dialog->FindWindow(id);
            std::string error;
            if (control == nullptr) {
                error = "нет элемента " + std::to_string(id);
            } else if (SetControlValue(control, value, error)) {
                continue;
            }
            Fail("диалог " + dialog->GetTitle().utf8_string() + ": " + error);
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        std::string error;
        if (!PressButton(dialog, ButtonId(answer.button), error)) {
            Fail("диалог " + dialog->GetTitle().utf8_string() + ": " + error);
            dialog->EndModal(wxID_CANCEL);
        } else if (dialog->IsModal()) {
            Fail("диалог " + dialog->GetTitle().utf8_string() + " не закрылся после нажатия " +
                 answer.button);
            dialog->EndModal(wxID_CANCEL);
        }
    });
    return Opened(dialog);
}

bool SetControlValue(wxWindow* control, const std::string& value, std::string& error) {
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) {
        int number = 0;
        if (!ParseScriptInteger(value, number)) {
            error = "не целое число: " + value;
            return false;
        }
        spin->SetValue(number);
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetEventObject(spin);
        event.SetPosition(number);
        spin->GetEventHandler()->ProcessEvent(event);
        return true;
    }
    if (auto* spin = dynamic_cast<wxSpinCtrlDouble*>(control)) {
        double number = 0;
        if (!ParseScriptNumber(value, number)) {
            error = "не число: " + value;
            return false;
        }
        spin->SetValue(number);
        return true;
    }
    if (auto* check = dynamic_cast<wxCheckBox*>(control)) {
        bool on = false;
        if (!ParseSwitch(value, on)) {
            error = "флажок принимает 1 или 0, а не " + value;
            return false;
        }
        check->SetValue(on);
        SendCommand(check, wxEVT_CHECKBOX, on ? 1 : 0, wxString());
        return true;
    }
    if (auto* toggle = dynamic_cast<wxToggleButtonBase*>(control)) {
        bool on = false;
        if (!ParseSwitch(value, on)) {
            error = "кнопка-переключатель принимает 1 или 0, а не " + value;
            return false;
        }
        toggle->SetValue(on);
        SendCommand(toggle, wxEVT_TOGGLEBUTTON, on ? 1 : 0, wxString());
        return true;
    }
    if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
        radio->SetValue(true);
        SendCommand(radio, wxEVT_RADIOBUTTON, 1, wxString());
        return true;
    }
    if (auto* box = dynamic_cast<wxRadioBox*>(control)) {
        int index = box->FindString(U8(value));
        if (index == wxNOT_FOUND && !ParseScriptInteger(value, index)) {
            error = "нет варианта '" + value + "'";
            return false;
        }
        if (index < 0 || index >= static_cast<int>(box->GetCount())) {
            error = "нет варианта " + value;
            return false;
        }
        box->SetSelection(index);
        SendCommand(box, wxEVT_RADIOBOX, index, box->GetString(index));
        return true;
    }
    if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
        // An editable combo box takes any text, as the user could type it.
        combo->SetValue(U8(value));
        SendCommand(combo, wxEVT_COMBOBOX, combo->GetSelection(), U8(value));
        return true;
    }
    if (auto* choice = dynamic_cast<wxChoice*>(control)) {
        return SelectItem(*choice, choice, wxEVT_CHOICE, value, error);
    }
    if (auto* list = dynamic_cast<wxListBox*>(control)) {
        return SelectItem(*list, list, wxEVT_LISTBOX, value, error);
    }
    if (auto* text = dynamic_cast<wxTextEntry*>(control)) {
        text->SetValue(U8(value));  // sends the text event the typing would
        return true;
    }
    error = "элемент " + std::to_string(control->GetId()) + " нельзя установить";
    return false;
}

bool PressButton(wxWindow* dialog, int buttonId, std::string& error) {
    wxWindow* window = buttonId == wxID_NONE ? nullptr : dialog->FindWindow(buttonId);
    auto* button = dynamic_cast<wxButton*>(window);
    if (button == nullptr) {
        error = "нет кнопки " + std::to_string(buttonId);
        return false;
    }
    if (!button->IsEnabled()) {
        error = "кнопка " + std::to_string(buttonId) + " недоступна";
        return false;
    }
    wxCommandEvent click(wxEVT_BUTTON, buttonId);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    return true;
}

}  // namespace nimbor::app
