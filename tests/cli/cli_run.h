// Runs the built `dimchain` program as a user would, with the library's settings kept in a
// directory of the test's own, and gives back what it printed and how it ended.
#pragma once

#include "tests/support/tab_rows.h"

#include <string>
#include <vector>

namespace dimchain::testing {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `program` with `args`, XDG_CONFIG_HOME set to `configHome`, output kept in `scratch`.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& configHome, const std::string& scratch);
// The built `dimchain`.
ProgramRun RunDimchain(const std::vector<std::string>& args, const std::string& configHome,
                       const std::string& scratch);
// `/usr/bin/python3 tests/cli/SCRIPT args...`; its output on failure.
ProgramRun RunPython(const std::string& script, const std::vector<std::string>& args,
                     const std::string& scratch);

}  // namespace dimchain::testing
