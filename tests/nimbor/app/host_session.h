// Runs the real host program on a script, in a scratch directory of its own, and gives back
// what it printed and how it ended. The GUI tests run under a display (xvfb-run -a ctest -L gui).
#pragma once

#include "tests/support/tab_rows.h"

#include <string>
#include <vector>

namespace nimbor::app::testing {

struct HostRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class HostSession {
public:
    HostSession();
    ~HostSession();

    const std::string& Directory() const { return dir_; }
    std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
    // Writes a file into the scratch directory and returns its path.
    std::string WriteFile(const std::string& name, const std::string& text) const;
    std::string ReadFile(const std::string& name) const;

    // Runs `nimbor --library <probe> --script <script> args...`.
    HostRun RunScript(const std::string& script, const std::vector<std::string>& args = {}) const;
    // Runs the program with exactly these arguments.
    HostRun Run(const std::vector<std::string>& args) const;

private:
    std::string dir_;
};

// The path of the probe library the tests load.
std::string ProbeLibraryPath();

// The rows of a list the script wrote with `write list`.
using dimchain::testing::TabRows;

}  // namespace nimbor::app::testing
