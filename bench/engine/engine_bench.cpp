// Recalculation, the list's per-link view walk and the report on long closed chains.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/support/long_chain.h"
#include "common/tune_settings.h"
#include "engine/chain_calc.h"
#include "host/calc_settings.h"
#include "report/report_text.h"

namespace dimchain {
namespace {

using bench::BuildChain;

// The path names no file, so settings saved on the machine cannot influence the measurement.
void UseDefaultSettings() {
    TuneSettings().Load("/nonexistent-directory/DimChain.cfg");
}

void BM_Recalculate(benchmark::State& state) {
    UseDefaultSettings();
    CChainCalc calc;
    BuildChain(calc, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        calc.Recalculate(CalcOptionsOf(TuneSettings(), 0));
        // Checked in each round, so that a calculation which gives up early is not timed as a fast
        // one.
        if (calc.calculated != 1) {
            state.SkipWithError("chain not calculated");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Recalculate)->Arg(10)->Arg(100)->Arg(1000)->Arg(1700)->Unit(benchmark::kMillisecond);

void BM_LinkViewWalk(benchmark::State& state) {
    UseDefaultSettings();
    CChainCalc calc;
    BuildChain(calc, static_cast<int>(state.range(0)));
    // Calculated once outside the timed loop, so only the walk over the links is measured.
    calc.Recalculate(CalcOptionsOf(TuneSettings(), 0));
    for (auto _ : state) {
        double sum = 0.0;
        calc.links.ForEach([&](const std::string& key, const CChainLink&) {
            // A fresh view for each link, so constructing it is part of the measured cost.
            CChainLink view;
            calc.GetLinkView(key, view);
            sum += view.nominal;
        });
        // Using the sum keeps the optimiser from dropping the walk as work without a result.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LinkViewWalk)->Arg(100)->Arg(1700)->Unit(benchmark::kMicrosecond);

// The chain is built and calculated before the loop, which leaves only the making of the text to
// be timed. The string is created and destroyed inside the loop, so its allocations count too.
void BM_BuildReport(benchmark::State& state) {
    UseDefaultSettings();
    CChainCalc calc;
    BuildChain(calc, static_cast<int>(state.range(0)));
    calc.Recalculate(CalcOptionsOf(TuneSettings(), 0));
    for (auto _ : state) {
        std::string text = BuildReportText(calc, TuneSettings());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_BuildReport)->Arg(1700)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dimchain
