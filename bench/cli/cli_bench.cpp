// `dimchain calc` end to end on a drawing of 100,000 entities with a calculation of 1,000 links:
// the program started as a user starts it, until it has exited (goal: under 0.5 s), and the same
// run inside this process, to see where the time goes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "bench/cli/chain_archive.h"
#include "cli/calc_command.h"

// Handed to posix_spawn so that the child inherits this process's environment.
extern char** environ;

namespace dimchain::bench {
namespace {

constexpr int kLinks = 1000;
// Made up of 1,001 dimensions, the closing one included, and 98,999 filler lines.
constexpr int kEntities = 100000;

// Owns the scratch directory and removes it at destruction. The error_code overload keeps a failed
// removal from throwing out of the destructor.
struct BigChain {
    std::string dir;
    std::string drawing;
    std::string calc;
    ~BigChain() {
        std::error_code error;
        std::filesystem::remove_all(dir, error);
    }
};

// Builds the files on the first call and shares them between the benchmarks. If writing throws,
// `written` stays uninitialised and the next call tries again, while `files` already exists and
// still removes its directory at exit.
const BigChain& Files() {
    static const BigChain files = [] {
        char pattern[] = "/tmp/dimchain-cli-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("no scratch directory");
        }
        // Returned as a prvalue, so the static is built in place and no temporary's destructor
        // deletes the directory.
        return BigChain{pattern, std::string(pattern) + "/big.dxf",
                        std::string(pattern) + "/big.clc"};
    }();
    static const bool written = [] {
        std::string error;
        // links + 1 dimensions, the rest lines.
        if (!WriteTaggedChain(files.drawing, files.calc, kLinks, kEntities - kLinks - 1, error)) {
            throw std::runtime_error(error);
        }
        return true;
    }();
    (void)written;
    return files;
}

// Gives the child's exit code, or -1 when it could not be started or did not exit normally. `argv`
// only points into `args`, which must stay unchanged until the spawn returns.
int RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is discarded; the child's error messages still reach the terminal.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so zero alone means success.
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_DimchainCalcProgram(benchmark::State& state) {
    const BigChain& files = Files();
    const std::string program = std::string(DIMCHAIN_RUNTIME_DIR) + "/dimchain";
    for (auto _ : state) {
        const int status = RunProgram({program, "calc", files.drawing, files.calc, "--method",
                                       state.range(0) == 0 ? "maxmin" : "prob"});
        if (status != 0) {
            state.SkipWithError("dimchain calc did not calculate");
            break;
        }
    }
}
// Argument 0 runs "maxmin" and 1 runs "prob". Real time is needed because the work happens in a
// child, whose processor time is not counted as this process's.
BENCHMARK(BM_DimchainCalcProgram)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Covers the command without process start-up. The output goes to string streams, so no terminal
// or pipe is timed, and the error text can explain a failure.
void BM_DimchainCalcInProcess(benchmark::State& state) {
    const BigChain& files = Files();
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            cli::RunDimchain({"calc", files.drawing, files.calc, "--format", "json"}, out, err);
        if (status != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_DimchainCalcInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace dimchain::bench
