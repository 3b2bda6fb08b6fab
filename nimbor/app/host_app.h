// The window program's application object: connects to the automation library's application
// object, makes the window the host's main window and its interactive input, loads the
// libraries and drawings of the command line and, in the script mode, runs the script.
#pragma once

#include <memory>

#include <wx/app.h>

#include "nimbor/app/logic/app_options.h"
#include "nimbor/app/logic/script.h"

namespace nimbor::api {
class HostContext;
}

namespace nimbor::app {

class HostFrame;
class PointInput;
class ScriptRunner;

class HostApp : public wxApp {
public:
    // `script` is run when options name one; it has been checked already.
    HostApp(AppOptions options, Script script);
    ~HostApp() override;

    bool OnInit() override;
    int OnExit() override;
    int OnRun() override;
    // Esc ends point input wherever the focus is, the library's windows included.
    int FilterEvent(wxEvent& event) override;
    // Stops the script at its current step; false when no script runs.
    bool FailScript(const std::string& why);

private:
    bool ConnectHost();
    void LoadLibraries();
    void OpenDrawings();
    bool StartScript();
    void Report(const std::string& text);

    AppOptions options_;
    Script scriptSteps_;
    api::HostContext* context_ = nullptr;
    std::unique_ptr<PointInput> input_;
    HostFrame* frame_ = nullptr;
    std::unique_ptr<ScriptRunner> script_;
    int exitCode_ = 0;
};

}  // namespace nimbor::app
