// Runs a script in the window program as a user session: each step runs when the program is
// idle, in whatever loop is running then. A step that enters a loop (running a library, a
// command that asks for points or opens a dialog) therefore lets the steps after it run inside
// that loop, as the user's next actions would.
#pragma once

#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/timer.h>

#include "nimbor/app/dialog_answers.h"
#include "nimbor/app/logic/script.h"
#include "nimbor/model/geometry.h"

class wxEventLoopBase;

namespace nimbor::app {

class HostFrame;
class PointInput;

// Each verb of the script is one handler here, reached through the verbs' table.
class ScriptRunner : private IScriptVerbs {
public:
    ScriptRunner(Script script, std::string scriptPath, HostFrame& frame, PointInput& input);
    ~ScriptRunner();

    void Start();
    // 0 when every step ran, 1 when one failed.
    int ExitCode() const { return failed_ ? 1 : 0; }
    // Stops the script at the current step (a dialog answer went wrong, say).
    void Fail(const std::string& why);

private:
    void OnIdle(wxIdleEvent& event);
    void Finish();
    std::string Resolve(const std::string& path) const;

    bool Open(const ScriptStep& step, std::string& error) override;
    bool Activate(const ScriptStep& step, std::string& error) override;
    bool Save(const ScriptStep& step, std::string& error) override;
    bool Close(const ScriptStep& step, std::string& error) override;
    bool Library(const ScriptStep& step, std::string& error) override;
    bool Run(const ScriptStep& step, std::string& error) override;
    bool Command(const ScriptStep& step, std::string& error) override;
    bool Select(const ScriptStep& step, std::string& error) override;
    bool Point(const ScriptStep& step, std::string& error) override;
    bool Click(const ScriptStep& step, std::string& error) override;
    bool End(const ScriptStep& step, std::string& error) override;
    bool Answer(const ScriptStep& step, std::string& error) override;
    bool Dialog(const ScriptStep& step, std::string& error) override;
    bool Zoom(const ScriptStep& step, std::string& error) override;
    bool Expect(const ScriptStep& step, std::string& error) override;
    bool Write(const ScriptStep& step, std::string& error) override;
    bool Echo(const ScriptStep& step, std::string& error) override;
    bool Quit(const ScriptStep& step, std::string& error) override;
    // The point the two numbers of `step` name; false with `error` set when they are none, or
    // when no point input waits for it.
    bool PointOfStep(const ScriptStep& step, model::Point& point, std::string& error);
    bool WriteText(const std::string& path, const std::string& text, std::string& error);

    Script script_;
    std::string scriptPath_;
    std::string scriptDirectory_;
    HostFrame& frame_;
    PointInput& input_;
    DialogAnswers answers_;
    size_t next_ = 0;
    int currentLine_ = 0;
    std::vector<wxEventLoopBase*> loopsInStep_;  // the loops a running step started in
    wxTimer wakeUp_;
    bool finished_ = false;
    bool failed_ = false;
};

}  // namespace nimbor::app
