// The nimbor program: the host's window, or one of its window-free commands.
#include <wx/app.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "nimbor/app/host_app.h"
#include "nimbor/app/logic/app_options.h"
#include "nimbor/app/logic/drawing_files.h"
#include "nimbor/app/logic/script.h"
#include "nimbor/cli/command_line.h"
#include "nimbor/dxf/system_error_text.h"

namespace {

// Reads and checks the whole script before any window opens; false after telling what is wrong.
bool ReadScript(const std::string& path, nimbor::app::Script& script) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "nimbor: не удалось прочитать сценарий " << path << ": "
                  << nimbor::dxf::SystemErrorText(errno) << "\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    script = nimbor::app::ParseScript(text.str());
    if (!script.ok) {
        std::cerr << path << ":" << script.errorLine << ": " << script.error << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // These commands run where there is no display: the toolkit is never started for them.
    if (nimbor::app::IsWindowFreeCommand(args)) {
        const auto load = [](const std::string& path, nimbor::model::Drawing& drawing,
                             std::string& error) {
            return nimbor::app::LoadDrawingInto(drawing, path, error);
        };
        return nimbor::cli::RunCommand(args, std::cout, std::cerr, load);
    }
    nimbor::app::AppOptions options = nimbor::app::ParseAppOptions(args);
    if (!options.ok) {
        std::cerr << "nimbor: " << options.error << "\n" << nimbor::app::UsageText();
        return 2;
    }
    nimbor::app::Script script;
    if (!options.script.empty()) {
        if (!ReadScript(options.script, script)) {
            return 1;
        }
        // A session without a person keeps the toolkit's settings (file chooser state and
        // the like) in memory instead of changing the user's desktop settings.
        setenv("GSETTINGS_BACKEND", "memory", 0);
    }
    wxApp::SetInstance(new nimbor::app::HostApp(std::move(options), std::move(script)));
    // The program's own arguments are read above; the toolkit only needs the program name.
    int toolkitArgc = 1;
    return wxEntry(toolkitArgc, argv);
}
