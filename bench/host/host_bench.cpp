// The library's work that a designer waits for on a large drawing, through the host's real
// automation objects and model: writing every link back into its dimension, and opening a
// calculation file whose links find their dimensions again by their tags.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/first_dimensions.h"
#include "common/prompt_service.h"
#include "common/tune_settings.h"
#include "engine/chain_calc.h"
#include "files/calc_file_io.h"
#include "generated_drawing.h"
#include "host/host_link.h"
#include "host/link_tags.h"
#include "host/write_back.h"
#include "nimbor/api/application.h"
#include "nimbor/api/host_context.h"
#include "nimbor/model/dxf_binding.h"

namespace dimchain {
namespace {

constexpr int kDrawingEntities = 100000;
constexpr int kWrittenLinks = 250;

// Any message means the measured path went wrong: a benchmark of a failure measures nothing.
class AbortingPrompts : public IPromptService {
public:
    AbortingPrompts() { SetPromptService(this); }
    ~AbortingPrompts() override { SetPromptService(nullptr); }
    MessageAnswer ShowMessage(const std::string& text, MessageButtons) override {
        std::fprintf(stderr, "unexpected message: %s\n", text.c_str());
        std::abort();
    }
};

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("dimchain_host_bench_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

// A host with the library attached to it, as after the library's start-up.
struct AttachedHost {
    AttachedHost() {
        TuneSettings() = CTuneSettings();
        TuneSettings().Load("/nonexistent-directory/DimChain.cfg");
        nimbor::api::UseIsoTolerances(context);
        context.SetMessageSink([](const std::string& m) {
            std::fprintf(stderr, "host message: %s\n", m.c_str());
            std::abort();
        });
        HostLink().Attach(&app);
        SetTagLibraryPath(DIMCHAIN_TAG_LIBRARY);
    }
    ~AttachedHost() { HostLink().Release(); }

    nimbor::api::HostContext context;
    nimbor::api::Application app{context};
    AbortingPrompts prompts;
};

// The generated 100,000-entity drawing, opened from its DXF file as the host opens a drawing.
std::shared_ptr<nimbor::model::Drawing> OpenGenerated(AttachedHost& host) {
    const std::string path = TempPath("drawing.dxf");
    std::ofstream(path, std::ios::binary) << nimbor::dxf::bench::GeneratedDrawing(kDrawingEntities);
    std::string error;
    auto drawing = nimbor::model::OpenDxfDrawing(host.context.Session(), path, error);
    std::filesystem::remove(path);
    if (!drawing) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return drawing;
}

using dimchain::bench::FirstDimensions;

// Every row of a calculation written back, one dimension after the other as the list's
// command does; each round writes other values so that every text really changes.
// "Изменить в документ" for every row: each round changes the values, so that every write is a
// real change of the dimension's text.
void WriteEveryRow(const std::vector<int>& dimensions, int round) {
    for (int ref : dimensions) {
        CChainLink view;
        view.valid = 1;
        view.hostRef = ref;
        view.nominal = 20 + round % 2;
        view.quality = round % 2 ? "H7" : "";
        view.upperDev = 0.021;
        view.lowerDev = 0.0;
        WriteLinkToDimension(nullptr, view);
    }
}

void BM_WriteBackEveryRow(benchmark::State& state) {
    AttachedHost host;
    auto drawing = OpenGenerated(host);
    const std::vector<int> dimensions = FirstDimensions(*drawing, kWrittenLinks);
    int round = 0;
    for (auto _ : state) {
        ++round;
        WriteEveryRow(dimensions, round);
    }
    if (!drawing->IsModified()) {
        state.SkipWithError("nothing was written");
    }
    state.SetItemsProcessed(state.iterations() * kWrittenLinks);
}
BENCHMARK(BM_WriteBackEveryRow)->Unit(benchmark::kMillisecond);

// The same, followed by what the designer does next: saving the drawing, which writes the
// journal of changes into the DXF store and replaces the file.
void BM_WriteBackEveryRowAndSave(benchmark::State& state) {
    AttachedHost host;
    auto drawing = OpenGenerated(host);
    const std::vector<int> dimensions = FirstDimensions(*drawing, kWrittenLinks);
    const std::string saved = TempPath("saved.dxf");
    int round = 0;
    for (auto _ : state) {
        ++round;
        WriteEveryRow(dimensions, round);
        std::string error;
        if (!nimbor::model::SaveDxfDrawing(*drawing, saved, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::filesystem::remove(saved);
}
BENCHMARK(BM_WriteBackEveryRowAndSave)->Unit(benchmark::kMillisecond);

// Tagging many dimensions (a long pick session) and saving: the journal then holds one change
// per tag.
void BM_TagDimensionsAndSave(benchmark::State& state) {
    AttachedHost host;
    auto drawing = OpenGenerated(host);
    const std::vector<int> dimensions = FirstDimensions(*drawing, static_cast<int>(state.range(0)));
    const std::string saved = TempPath("tagged.dxf");
    for (auto _ : state) {
        for (int ref : dimensions) {
            CChainLink link;
            std::string key;
            NewLinkKey(key);
            TagObject(link, ref, key);
        }
        std::string error;
        if (!nimbor::model::SaveDxfDrawing(*drawing, saved, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::filesystem::remove(saved);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TagDimensionsAndSave)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(40000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A drawing of `links` tagged horizontal dimensions and the calculation file naming them.
struct TaggedCalculation {
    TaggedCalculation(AttachedHost& host, int links) : path(TempPath("calc.clc")) {
        drawing = host.context.Session().OpenDrawing("/drawings/chain.dxf");
        std::string text = "[CHAIN]\n";
        for (int i = 0; i < links; ++i) {
            nimbor::model::LinearDimensionGeometry dim;
            dim.extensionOrigin1 = {i * 10.0, 0};
            dim.extensionOrigin2 = {i * 10.0 + 10, 0};
            dim.dimensionLinePoint = {i * 10.0 + 10, 10};
            dim.textPoint = {i * 10.0 + 5, 11.5};
            dim.measurement = 10;
            dim.text.flags = nimbor::kTextAutoNominal | nimbor::kTextToleranceField;
            dim.text.lines.push_back({{0, "H7", 0}});
            const int ref = drawing->AddObject(nimbor::model::ObjectKind::kLinearDimension, dim);
            CChainLink link;
            std::string key;
            NewLinkKey(key);
            TagObject(link, ref, key);
            text += key + "=A" + std::to_string(i + 1) + ", #, #, #, #\n";
            closingKey = key;
        }
        text +=
            "[ENCLOSER]\n_=" + closingKey + "\n[OTHER]\nLAST_INDEX=" + std::to_string(links) + "\n";
        std::ofstream(path, std::ios::binary) << text;
    }
    ~TaggedCalculation() {
        std::filesystem::remove(path);
        drawing.reset();
    }

    std::string path;
    std::string closingKey;
    std::shared_ptr<nimbor::model::Drawing> drawing;
};

// "Открыть расчет": reading the file, finding each link's dimension by its tag, reading the
// dimension and handing the link to the solver.
void BM_OpenCalculation(benchmark::State& state) {
    AttachedHost host;
    const int links = static_cast<int>(state.range(0));
    TaggedCalculation calculation(host, links);
    for (auto _ : state) {
        CChainCalc calc;
        if (!LoadFromFile(calc, calculation.path) ||
            calc.links.Size() != static_cast<size_t>(links)) {
            state.SkipWithError("the calculation did not open whole");
            break;
        }
        benchmark::DoNotOptimize(calc.links.Size());
    }
    state.SetComplexityN(links);
}
BENCHMARK(BM_OpenCalculation)
    ->RangeMultiplier(2)
    ->Range(2500, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace dimchain
