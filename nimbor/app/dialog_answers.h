// Answers for the modal dialogs and message boxes the script mode meets, queued in the order
// they will be needed: each kind (message boxes, file dialogs, other dialogs) in its own order.
// Installed as the toolkit's modal dialog hook, so libraries show their dialogs as usual and need
// no test seam: a message box gets the named button, a file dialog the path and OK, any other
// dialog its control values and a press of the named button.
//
// A dialog nobody queued an answer for is a script failure: it is cancelled at once, so the
// session never waits for a person who is not there.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/window.h>

namespace nimbor::app {

struct DialogAnswer {
    enum class Kind { kMessage, kFile, kDialog };
    Kind kind = Kind::kMessage;
    std::string button;  // kMessage and kDialog: ok, cancel, yes, no, or a button id
    std::string path;    // kFile; empty cancels the dialog
    std::vector<std::pair<int, std::string>> values;  // kDialog: control id and value
};

class DialogAnswers : public wxModalDialogHook {
public:
    using FailureSink = std::function<void(const std::string& why)>;
    explicit DialogAnswers(FailureSink failures);
    ~DialogAnswers() override;

    void Queue(DialogAnswer answer) { pending_.push_back(std::move(answer)); }
    size_t Pending() const { return pending_.size(); }
    // The text of every message box shown, in order.
    const std::vector<std::string>& Messages() const { return messages_; }

    // True while a modal dialog this hook let open is on screen, from its start until its loop
    // has returned: the step that opened it is not over before its answer is in.
    bool DialogOpen() const { return !openDialogs_.empty(); }

    // The id a button name stands for; wxID_NONE when the name means nothing.
    static int ButtonId(const std::string& name);

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    // The first queued answer of that kind, taken off the queue; false when there is none.
    bool TakeAnswer(DialogAnswer::Kind kind, DialogAnswer& answer);
    int Opened(wxDialog* dialog);
    int AnswerMessage(wxDialog* dialog);
    int AnswerFile(wxDialog* dialog);
    int AnswerDialog(wxDialog* dialog);
    void CheckFileDialog();
    void Fail(const std::string& why);

    FailureSink failures_;
    std::deque<DialogAnswer> pending_;
    std::vector<std::string> messages_;
    // The file dialog shown until it holds the queued path.
    wxDialog* fileDialog_ = nullptr;
    std::string filePath_;
    int fileChecks_ = 0;
    wxTimer fileTimer_;
    std::vector<wxDialog*> openDialogs_;
};

// Sets a control from text the way a user would, and sends the event the change makes; false
// with `error` when the control cannot take the value.
bool SetControlValue(wxWindow* control, const std::string& value, std::string& error);

// Presses a dialog's button as a click would; false with `error` when there is none.
bool PressButton(wxWindow* dialog, int buttonId, std::string& error);

}  // namespace nimbor::app
