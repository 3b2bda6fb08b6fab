// Answers the modal dialogs a test opens through the toolkit's modal dialog hook, each kind in
// the order its answers were given: message boxes and file dialogs are answered without being
// shown; every other dialog runs its step inside its own modal loop, where the step works its
// controls.
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace dimchain::testing {

class ModalScript : public wxModalDialogHook {
public:
    ModalScript() { Register(); }
    ~ModalScript() override { Unregister(); }

    // The next dialog that is neither a message box nor a file dialog runs `step`.
    void OnDialog(std::function<void(wxDialog&)> step);
    // The next message box returns `answer` (wxID_OK, wxID_YES, wxID_NO, wxID_CANCEL).
    void AnswerMessage(int answer);
    // The next file dialog returns OK with `path` chosen.
    void AnswerFile(const std::string& path);

    // Texts of the message boxes answered so far.
    std::vector<std::string> messages;
    // Dialogs that opened with no answer left for them (they were cancelled).
    int unexpected = 0;
    bool Finished() const { return steps_.empty(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    enum class Kind { kDialog, kMessage, kFile };
    struct Step {
        Kind kind;
        std::function<void(wxDialog&)> run;
        int answer = wxID_NONE;
        std::string path;
    };
    std::deque<Step> steps_;
};

// A control's id: a number, or a value of a dialog's enum class of control ids.
struct ControlId {
    ControlId(int id) : number(id) {}  // NOLINT: numbers and enums alike
    template <class Id, std::enable_if_t<std::is_enum_v<Id>, int> = 0>
    ControlId(Id id) : number(static_cast<int>(id)) {}  // NOLINT
    int number;
};

// The control `id` of `dialog`; null when it has none.
inline wxWindow* WindowOf(wxWindow& dialog, ControlId id) {
    return dialog.FindWindow(id.number);
}

// Control helpers for steps: each changes the control as the user would and sends the
// notification the toolkit sends for it.
void Click(wxWindow& dialog, ControlId id);
void SetText(wxWindow& dialog, ControlId id, const std::string& text);  // as typing: text events
std::string TextOf(wxWindow& dialog, ControlId id);
void SelectChoice(wxWindow& dialog, ControlId id, int index);
// Alt plus `key` through the dialog's accelerator table, as the toolkit dispatches it; false
// when the table has no entry for it.
bool PressAlt(wxWindow& dialog, char key);
// OK and Cancel as the buttons would.
void PressOk(wxWindow& dialog);
void PressCancel(wxWindow& dialog);

template <typename Control>
Control& ControlOf(wxWindow& dialog, ControlId id) {
    auto* control = dynamic_cast<Control*>(dialog.FindWindow(id.number));
    if (control == nullptr) {
        throw std::runtime_error("no control " + std::to_string(id.number) + " of that kind");
    }
    return *control;
}

}  // namespace dimchain::testing
