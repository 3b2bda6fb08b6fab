// The window program's command line: libraries to load, drawings to open, a script to run.
//
// The window-free commands (fit, info, help) are told apart first, so that they run without a
// display and without the toolkit ever being started.
#pragma once

#include <string>
#include <vector>

namespace nimbor::app {

struct AppOptions {
    std::vector<std::string> libraries;  // --library PATH, in the order given
    std::vector<std::string> drawings;   // the remaining arguments
    std::string script;                  // --script FILE; empty: an interactive session
    bool ok = true;
    std::string error;  // set when !ok
};

// True when the arguments name a command that needs no window ("fit", "info", "help").
bool IsWindowFreeCommand(const std::vector<std::string>& args);

AppOptions ParseAppOptions(const std::vector<std::string>& args);

// The libraries to load: the ones given, or else the project's library beside the program when
// that file exists.
std::vector<std::string> LibrariesToLoad(const AppOptions& options,
                                         const std::string& programDirectory);

// The directory of the running program (from /proc/self/exe), without a trailing slash.
std::string ProgramDirectory();

// The program's usage, window-free commands included.
const char* UsageText();

#ifdef _WIN32
inline constexpr const char* kDefaultLibraryFile = "dimchain.dll";
#else
inline constexpr const char* kDefaultLibraryFile = "libdimchain.so";
#endif

}  // namespace nimbor::app
