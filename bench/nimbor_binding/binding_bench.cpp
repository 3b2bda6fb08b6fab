// Loading a drawing of 100,000 entities into the model and saving it, unchanged and after one
// dimension text and one tag were changed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "generated_drawing.h"
#include "host/nimbor_api.h"
#include "nimbor/model/dxf_binding.h"

namespace nimbor::model {
namespace {

constexpr int kEntities = 100000;

// The generated drawing, removed by its holder's destructor at exit (a handler registered with
// atexit while the path is being made would run after the path is gone).
struct GeneratedFile {
    GeneratedFile()
        : path((std::filesystem::temp_directory_path() /
                ("nimbor_binding_bench_" + std::to_string(::getpid()) + ".dxf"))
                   .string()) {
        std::ofstream(path, std::ios::binary) << dxf::bench::GeneratedDrawing(kEntities);
    }
    ~GeneratedFile() {
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".out");
    }
    std::string path;
};

const std::string& DrawingPath() {
    static const GeneratedFile file;
    return file.path;
}

std::shared_ptr<Drawing> Load(Session& session) {
    std::string error;
    auto drawing = OpenDxfDrawing(session, DrawingPath(), error);
    if (!drawing) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return drawing;
}

void Check(bool ok, const std::string& error) {
    if (!ok) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
}

void BM_LoadIntoModel(benchmark::State& state) {
    DrawingPath();  // the drawing is generated before the clock starts
    for (auto _ : state) {
        Session session;
        auto drawing = Load(session);
        benchmark::DoNotOptimize(drawing->Objects().size());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(DrawingPath())));
}
BENCHMARK(BM_LoadIntoModel)->Unit(benchmark::kMillisecond);

void BM_SaveUnchanged(benchmark::State& state) {
    Session session;
    auto drawing = Load(session);
    std::string error;
    for (auto _ : state) {
        Check(SaveDxfDrawing(*drawing, DrawingPath() + ".out", error), error);
    }
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMillisecond);

void BM_SaveAfterTextAndTag(benchmark::State& state) {
    Session session;
    auto drawing = Load(session);
    const int dimension = drawing->Objects().at(1).ref;
    DimTextLines text;
    text.flags = nimbor::kTextToleranceField | nimbor::kTextDeviations | nimbor::kTextDeviationsAlt;
    for (const char* line : {"20", "H7", "0.021", "0.000"}) {
        text.lines.push_back({TextItem{0, line, 0}});
    }
    std::string error;
    int round = 0;
    for (auto _ : state) {
        text.lines[0][0].text = std::to_string(20 + round % 2);
        drawing->SetDimensionText(dimension, text);
        drawing->AddAttribute(dimension, 146442232483.0, {"key " + std::to_string(round++)});
        Check(SaveDxfDrawing(*drawing, DrawingPath() + ".out", error), error);
    }
}
BENCHMARK(BM_SaveAfterTextAndTag)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbor::model
