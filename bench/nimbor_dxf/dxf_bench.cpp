// Loading and saving a drawing of 100,000 entities, compared with ezdxf reading the same file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "generated_drawing.h"
#include "nimbor/dxf/dxf_document.h"

namespace nimbor::dxf {
namespace {

constexpr int kEntities = 100000;

// The generated drawing, removed by its holder's destructor at exit (a handler registered with
// atexit while the path is being made would run after the path is gone).
struct GeneratedFile {
    GeneratedFile()
        : path((std::filesystem::temp_directory_path() /
                ("nimbor_dxf_bench_" + std::to_string(::getpid()) + ".dxf"))
                   .string()) {
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before a reader opens it.
        std::ofstream(path, std::ios::binary) << bench::GeneratedDrawing(kEntities);
    }
    ~GeneratedFile() { std::filesystem::remove(path); }
    std::string path;
};

const std::string& DrawingPath() {
    // Made on the first call and shared by every later one, so all the benchmarks here work on one
    // file, which is written once.
    static const GeneratedFile file;
    return file.path;
}

// Aborts on failure, so callers use the returned document without a check.
std::unique_ptr<Document> Load() {
    std::string error;
    auto doc = Document::Open(DrawingPath(), &error);
    if (!doc) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return doc;
}

// Takes a plain function pointer, so a lambda passed in may capture nothing.
double SecondsOf(void (*work)()) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Returns what the command prints to its standard output. A pipe that can't be opened gives an
// empty string, which the callers' atof reads as 0.
std::string Run(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof(buffer), pipe)) {
            output += buffer;
        }
        ::pclose(pipe);
    }
    return output;
}

void BM_Load(benchmark::State& state) {
    for (auto _ : state) {
        auto doc = Load();
        benchmark::DoNotOptimize(doc->Entities().size());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(DrawingPath())));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_SaveUnchanged(benchmark::State& state) {
    auto doc = Load();
    // Saved beside the source, so the shared drawing stays as generated. The copy is removed here
    // because the holder's destructor removes only its own path.
    std::string out = DrawingPath() + ".out";
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(doc->Save(out, &error));
    }
    std::filesystem::remove(out);
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMillisecond);

void BM_TagEveryDimensionAndSave(benchmark::State& state) {
    std::string out = DrawingPath() + ".out";
    for (auto _ : state) {
        // Tagging changes the document, so each round starts from a fresh load, kept off the
        // clock.
        state.PauseTiming();
        auto doc = Load();
        state.ResumeTiming();
        int n = 0;
        for (RecordId id : doc->Entities()) {
            // n counts from 1, so in file order an even n is an odd index of GeneratedDrawing,
            // which is a DIMENSION: n = 2 is i = 1, tagged "key-2".
            if (++n % 2 == 0) {
                doc->SetXData(id, "DIMCHAIN", {{1000, "key-" + std::to_string(n)}});
            }
        }
        std::string error;
        benchmark::DoNotOptimize(doc->Save(out, &error));
    }
    std::filesystem::remove(out);
}
BENCHMARK(BM_TagEveryDimensionAndSave)->Unit(benchmark::kMillisecond)->Iterations(3);

// Runs once: ezdxf's readfile on the same drawing, our load for the ratio, and the peak memory
// of a separate process that loads, tags and saves the drawing.
void BM_CompareWithEzdxf(benchmark::State& state) {
    double ezdxf_seconds = 0;
    for (auto _ : state) {
        std::string script = "import time, ezdxf; t = time.perf_counter(); ezdxf.readfile('" +
                             DrawingPath() + "'); print(time.perf_counter() - t)";
        // The script times readfile alone and prints the seconds, so the interpreter's start and
        // the import don't count.
        ezdxf_seconds = std::atof(Run("/usr/bin/python3 -c \"" + script + "\"").c_str());
    }
    // Starts above any real load time; the best of five loads is kept, each including the release
    // of its document.
    double ours = 1e9;
    for (int i = 0; i < 5; ++i) {
        ours = std::min(ours, SecondsOf([] { benchmark::DoNotOptimize(Load()); }));
    }
    double file_kb = std::filesystem::file_size(DrawingPath()) / 1024.0;
    // The helper's printed figure is taken as kilobytes, the unit of file_kb, so the two divide
    // directly.
    double peak_kb =
        std::atof(Run(std::string(NIMBOR_DXF_PEAK_MEMORY) + " " + DrawingPath()).c_str());
    state.counters["ezdxf_s"] = ezdxf_seconds;
    state.counters["load_s"] = ours;
    state.counters["ezdxf_over_load"] = ours > 0 ? ezdxf_seconds / ours : 0;
    state.counters["file_MB"] = file_kb / 1024.0;
    state.counters["peak_MB"] = peak_kb / 1024.0;
    state.counters["peak_over_file"] = peak_kb / file_kb;
}
BENCHMARK(BM_CompareWithEzdxf)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace nimbor::dxf
