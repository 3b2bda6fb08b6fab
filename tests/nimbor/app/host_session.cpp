/*
 * Starts the real host program through the shell and collects its exit code and output from files
 * in a scratch directory. The constructor makes that directory and the destructor deletes it with
 * all it holds, so paths from a session are good only while it lives. RunScript writes the script
 * there and hands over to Run.
 */
#include "host_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/file_bytes.h"

namespace nimbor::app::testing {
namespace {

// Makes one shell word of any text. A quote inside closes the string, adds an escaped quote and
// opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

}  // namespace

std::string ProbeLibraryPath() {
    return NIMBOR_PROBE_LIBRARY;
}

HostSession::HostSession() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/nimbor-app-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("cannot make a scratch directory");
    }
    dir_ = pattern;
}

HostSession::~HostSession() {
    std::system(("rm -rf " + Quote(dir_)).c_str());
}

std::string HostSession::WriteFile(const std::string& name, const std::string& text) const {
    const std::string path = PathOf(name);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string HostSession::ReadFile(const std::string& name) const {
    return dimchain::testing::ReadFileBytes(PathOf(name));
}

HostRun HostSession::Run(const std::vector<std::string>& args) const {
    // Settings a library keeps between sessions stay inside the scratch directory.
    std::string command = "XDG_CONFIG_HOME=" + Quote(PathOf("config")) + " " +
                          Quote(std::string(DIMCHAIN_RUNTIME_DIR) + "/nimbor");
    for (const std::string& arg : args) {
        command += " " + Quote(arg);
    }
    const std::string out = PathOf(".out");
    const std::string err = PathOf(".err");
    command += " >" + Quote(out) + " 2>" + Quote(err) + " </dev/null";
    const int status = std::system(command.c_str());
    HostRun run;
    // An ending that is not a normal exit gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = dimchain::testing::ReadFileBytes(out);
    run.err = dimchain::testing::ReadFileBytes(err);
    return run;
}

HostRun HostSession::RunScript(const std::string& script,
                               const std::vector<std::string>& args) const {
    std::vector<std::string> all = {"--library", ProbeLibraryPath(), "--script",
                                    WriteFile("session.script", script)};
    all.insert(all.end(), args.begin(), args.end());
    return Run(all);
}

}  // namespace nimbor::app::testing
