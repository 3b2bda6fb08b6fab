/*
 * Runs a program through the shell and hands back its exit code and both output streams.
 * RunDimchain and RunPython only build a path and an argument list for RunProgram, which quotes
 * each word, sends the output to two files in the scratch directory, reads them and deletes them.
 * The file names are fixed, so runs that share a scratch directory must follow one another.
 */
#include "tests/cli/cli_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "tests/support/file_bytes.h"

namespace dimchain::testing {
namespace {

std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) {
        // A single quote cannot stand inside a single-quoted word, so the word is closed, an
        // escaped quote added and the word reopened: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& configHome, const std::string& scratch) {
    std::string command = "XDG_CONFIG_HOME=" + Quote(configHome) + " " + Quote(program);
    for (const std::string& arg : args) {
        command += " " + Quote(arg);
    }
    const std::string out = scratch + "/.run.out";
    const std::string err = scratch + "/.run.err";
    command += " >" + Quote(out) + " 2>" + Quote(err) + " </dev/null";
    const int status = std::system(command.c_str());
    ProgramRun run;
    // system() returns a wait status, not the exit code; -1 marks a run that did not exit
    // normally.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFileBytes(out);
    run.err = ReadFileBytes(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}

ProgramRun RunDimchain(const std::vector<std::string>& args, const std::string& configHome,
                       const std::string& scratch) {
    return RunProgram(std::string(DIMCHAIN_RUNTIME_DIR) + "/dimchain", args, configHome, scratch);
}

ProgramRun RunPython(const std::string& script, const std::vector<std::string>& args,
                     const std::string& scratch) {
    std::vector<std::string> all = {std::string(DIMCHAIN_SOURCE_DIR) + "/tests/cli/" + script};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram("/usr/bin/python3", all, scratch + "/config", scratch);
}

}  // namespace dimchain::testing
