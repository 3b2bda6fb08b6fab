// `nimbor info FILE.dxf` on a 1,000,000-entity drawing, end to end: the program starts, reads
// the file, builds its model and lists every object (into /dev/null). The drawing is a plan of
// lines, polylines, texts, dimensions and inserts saved with Windows line ends (about 340 MB, as
// large as a designer's drawing of that many entities), generated once into a temporary folder
// and removed at exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "generated_drawing.h"

namespace {

constexpr int kEntities = 1000000;

// The generated drawing, removed by its holder's destructor at exit (a handler registered with
// atexit while the path is being made would run after the path is gone).
struct GeneratedFile {
    GeneratedFile()
        : path((std::filesystem::temp_directory_path() /
                ("nimbor_info_bench_" + std::to_string(::getpid()) + ".dxf"))
                   .string()) {
        std::ofstream(path, std::ios::binary)
            << nimbor::dxf::bench::GeneratedPlanDrawing(kEntities);
    }
    ~GeneratedFile() { std::filesystem::remove(path); }
    std::string path;
};

const std::string& DrawingPath() {
    static const GeneratedFile file;
    return file.path;
}

struct ChildRun {
    double seconds = 0;
    long peakKb = 0;
    int status = -1;
};

ChildRun RunInfo(const std::string& drawing) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::execl(NIMBOR_PROGRAM, NIMBOR_PROGRAM, "info", drawing.c_str(), nullptr);
        ::_exit(127);
    }
    ChildRun run;
    struct rusage usage {};
    ::wait4(pid, &run.status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    return run;
}

void BM_NimborInfoMillionEntities(benchmark::State& state) {
    const std::string& drawing = DrawingPath();
    const double fileMb = std::filesystem::file_size(drawing) / (1024.0 * 1024.0);
    double peakMb = 0;
    for (auto _ : state) {
        const ChildRun run = RunInfo(drawing);
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            state.SkipWithError("nimbor info failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        peakMb = std::max(peakMb, run.peakKb / 1024.0);
    }
    state.counters["file_MB"] = fileMb;
    state.counters["peak_MB"] = peakMb;
    state.counters["peak_over_file"] = peakMb / fileMb;
}
BENCHMARK(BM_NimborInfoMillionEntities)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
