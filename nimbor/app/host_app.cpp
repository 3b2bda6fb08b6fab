/*
 * Carries the program from start to exit. OnInit ties together the automation object, point input
 * and the window, then starts the script, loads libraries and opens drawings, in that order, so
 * that a script is already there to receive load and open failures. The context only borrows the
 * input, the window and the message sink, so OnExit takes them back out. frame_ is a plain pointer
 * to a window that wx deletes; the destroy handler clears it, and the code that may run before or
 * after the window's life tests it.
 */
#include "nimbor/app/host_app.h"

#include <wx/log.h>
#include <wx/msgdlg.h>

#include <iostream>

#include "host/nimbor_api.h"
#include "nimbor/api/host_control.h"
#include "nimbor/app/host_frame.h"
#include "nimbor/app/host_language.h"
#include "nimbor/app/logic/library_module.h"
#include "nimbor/app/point_input.h"
#include "nimbor/app/script_runner.h"

// C linkage leaves the parameters and result out of the symbol name, so the linker would not
// notice if this declaration and the definition drifted apart.
extern "C" nimbor::IApplication* CreateNimborObject();

namespace nimbor::app {
namespace {

// wx calls the assert handler as a plain function with no user data, so the handler finds the
// application through this pointer. Null means no script can be stopped, and the text goes to
// standard error.
HostApp* g_hostApp = nullptr;

std::string AssertionText(const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
    std::string text = "сработала проверка библиотеки окон в " + file.utf8_string() + "(" +
                       std::to_string(line) + ")";
    // The function and message parts are left out when empty. With all of them the tail reads:
    // a.cpp(12), функция F(): "cond": msg.
    if (!func.empty()) {
        text += ", функция " + func.utf8_string() + "()";
    }
    text += ": \"" + cond.utf8_string() + "\"";
    if (!msg.empty()) {
        text += ": " + msg.utf8_string();
    }
    return text;
}

// The toolkit's own handler would show an English dialog to the user: the host writes the
// assertion to standard error instead and carries on; a script stops at it, as at any fault.
void HostAssertHandler(const wxString& file, int line, const wxString& func, const wxString& cond,
                       const wxString& msg) {
    const std::string text = AssertionText(file, line, func, cond, msg);
    if (g_hostApp != nullptr && g_hostApp->FailScript(text)) {
        return;
    }
    std::cerr << "nimbor: " << text << std::endl;
}

}  // namespace

HostApp::HostApp(AppOptions options, Script script)
    : options_(std::move(options)), scriptSteps_(std::move(script)) {}

HostApp::~HostApp() {
    // OnInit sets the pointer and installs the handler together, so an object that never got that
    // far leaves both alone.
    if (g_hostApp == this) {
        g_hostApp = nullptr;
        wxSetDefaultAssertHandler();
    }
}

bool HostApp::FailScript(const std::string& why) {
    if (!script_) {
        return false;
    }
    script_->Fail(why);
    return true;
}

bool HostApp::ConnectHost() {
    // The cast gives null both for a null object and for one that lacks the control interface, so
    // the single check below covers both.
    auto* control = dynamic_cast<api::IHostControl*>(CreateNimborObject());
    if (control == nullptr) {
        std::cerr << "nimbor: библиотека автоматизации не дала объекта приложения\n";
        return false;
    }
    context_ = &control->Context();
    return true;
}

bool HostApp::OnInit() {
    SetAppName(wxS("nimbor"));
    UseRussianTexts();
    g_hostApp = this;
    wxSetAssertHandler(&HostAssertHandler);
    // The toolkit's debug chatter (libraries registering image handlers twice and the like)
    // means nothing to the user and clutters the script mode's output.
    wxLog::SetLogLevel(wxLOG_Info);
    if (!ConnectHost()) {
        return false;
    }
    // Input is made before the window because the frame's constructor takes a reference to it. The
    // callback therefore tests frame_, which is null until the frame exists and again after it is
    // destroyed.
    input_ = std::make_unique<PointInput>([this](const std::string& prompt) {
        if (frame_ != nullptr) {
            frame_->SetStatusText(wxString::FromUTF8(prompt.c_str()), 0);
        }
    });
    frame_ = new HostFrame(*context_, *input_);
    context_->SetDriver(input_.get());
    context_->SetMainWindow(static_cast<wxFrame*>(frame_));
    context_->SetMessageSink([this](const std::string& message) { Report(message); });
    frame_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        // Destroy events travel up from child windows to their parents, so without this test a
        // dying child would end the program.
        if (event.GetEventObject() == frame_) {
            context_->SetMainWindow(nullptr);
            frame_ = nullptr;
            // The host's window is the program: windows a library left open go with it.
            ExitMainLoop();
        }
        event.Skip();
    });
    frame_->Show();
    SetTopWindow(frame_);
    if (!options_.script.empty() && !StartScript()) {
        exitCode_ = 1;
        return false;
    }
    LoadLibraries();
    OpenDrawings();
    return true;
}

void HostApp::Report(const std::string& text) {
    if (frame_ != nullptr) {
        frame_->ShowMessage(text);
    } else {
        std::cerr << text << std::endl;
    }
}

void HostApp::LoadLibraries() {
    for (const std::string& path : LibrariesToLoad(options_, ProgramDirectory())) {
        std::string error;
        std::unique_ptr<LibraryModule> library = LibraryModule::Load(path, error);
        if (library) {
            // From here the frame owns the library. A failed load does not stop the loop: the
            // remaining paths are still tried.
            frame_->AddLibrary(std::move(library));
        } else if (script_) {
            script_->Fail(error);
        } else {
            Report(error);
        }
    }
}

void HostApp::OpenDrawings() {
    for (const std::string& path : options_.drawings) {
        std::string error;
        if (frame_->OpenDocument(path, error)) {
            continue;
        }
        if (script_) {
            script_->Fail(error);
        } else {
            Report(error);
        }
    }
}

// Moves the steps out of scriptSteps_, so it can be called only once.
bool HostApp::StartScript() {
    script_ =
        std::make_unique<ScriptRunner>(std::move(scriptSteps_), options_.script, *frame_, *input_);
    script_->Start();
    return true;
}

// A script's verdict outranks the event loop's own code.
int HostApp::OnRun() {
    const int code = wxApp::OnRun();
    return script_ ? script_->ExitCode() : code;
}

int HostApp::OnExit() {
    // The code is read before the runner is destroyed in the next step.
    const int code = script_ ? script_->ExitCode() : exitCode_;
    script_.reset();
    if (context_ != nullptr) {
        context_->SetDriver(nullptr);
        context_->SetMainWindow(nullptr);
        context_->SetMessageSink(nullptr);
    }
    wxApp::OnExit();
    return code;
}

int HostApp::FilterEvent(wxEvent& event) {
    // wx passes events here before any window sees them. input_ is tested as well because events
    // can arrive before OnInit has made it.
    if (event.GetEventType() == wxEVT_CHAR_HOOK && input_ && input_->Waiting()) {
        const auto& key = static_cast<wxKeyEvent&>(event);
        // Esc is swallowed only when EndInput reports that it ended something; otherwise the key
        // goes on to the focused window as usual.
        if (key.GetKeyCode() == WXK_ESCAPE && input_->EndInput()) {
            return Event_Processed;
        }
    }
    return Event_Skip;
}

}  // namespace nimbor::app
