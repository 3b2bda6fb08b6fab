// Recalculation, the list's per-link view walk and the report on long closed chains.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/chain_calc.h"
#include "host/calc_settings.h"
#include "report/report_text.h"
#include "common/tune_settings.h"

namespace dimchain {
namespace {

std::string KeyOf(int i) {
    char key[40];
    std::snprintf(key, sizeof key, "%08x-0000-4000-8000-%012x", i * 2654435761u, i);
    return key;
}

void AddDimension(CChainCalc& calc, const std::string& key, double from, double to) {
    CChainLink& link = calc.links.FindOrCreate(key);
    link.name = "A" + std::to_string(calc.links.Size());
    link.objectKind = kKindLinearDimension;
    link.basePoint = {from, 0.0};
    link.measureVector = {to - from, 0.0};
    link.nominal = -(to - from);
    link.upperDev = 0.021;
    link.lowerDev = -0.013;
    link.tolerance = link.upperDev - link.lowerDev;
}

// A closed chain of `count` links: an overall length, count - 2 steps of 5 and the closing gap.
void BuildChain(CChainCalc& calc, int count) {
    const int steps = count - 2;
    AddDimension(calc, KeyOf(0), 0.0, 5.0 * (steps + 1));
    for (int i = 0; i < steps; ++i) {
        AddDimension(calc, KeyOf(i + 1), 5.0 * i, 5.0 * (i + 1));
    }
    calc.closingKey = KeyOf(count - 1);
    AddDimension(calc, calc.closingKey, 5.0 * steps, 5.0 * (steps + 1));
}

void UseDefaultSettings() { TuneSettings().Load("/nonexistent-directory/DimChain.cfg"); }

void BM_Recalculate(benchmark::State& state) {
    UseDefaultSettings();
    CChainCalc calc;
    BuildChain(calc, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        calc.Recalculate(CalcOptionsOf(TuneSettings(), 0));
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
    calc.Recalculate(CalcOptionsOf(TuneSettings(), 0));
    for (auto _ : state) {
        double sum = 0.0;
        calc.links.ForEach([&](const std::string& key, const CChainLink&) {
            CChainLink view;
            calc.GetLinkView(key, view);
            sum += view.nominal;
        });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LinkViewWalk)->Arg(100)->Arg(1700)->Unit(benchmark::kMicrosecond);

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
