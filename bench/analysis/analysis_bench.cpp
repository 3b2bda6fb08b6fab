// The analysis window's sums at the sizes its goals name: a million assemblies of a 100-link
// chain (under half a second) and the contribution table of 1,700 links (under a millisecond).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/contributions.h"
#include "analysis/simulation.h"

namespace {

using dimchain::analysis::ChainMember;

std::vector<ChainMember> LongChain(int count) {
    std::vector<ChainMember> members(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        ChainMember& member = members[static_cast<size_t>(k)];
        member.key = member.name = "A" + std::to_string(k + 1);
        member.sign = k % 3 == 0 ? 1 : -1;
        member.nominal = 10.0 + k % 40;
        member.upperDev = 0.01 * (1 + k % 7);
        member.lowerDev = -0.01 * (1 + k % 5);
    }
    return members;
}

void BM_SimulateMillionAssembliesOf100Links(benchmark::State& state) {
    const std::vector<ChainMember> members = LongChain(100);
    dimchain::analysis::SimulationOptions options;
    options.assemblies = 1000000;
    options.threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(dimchain::analysis::Simulate(members, options));
    }
}
// 0: as many threads as the machine has, as the window runs it.
BENCHMARK(BM_SimulateMillionAssembliesOf100Links)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ContributionsOf1700Links(benchmark::State& state) {
    const std::vector<ChainMember> members = LongChain(1700);
    for (auto _ : state) {
        benchmark::DoNotOptimize(dimchain::analysis::ContributionShares(members, 1, 1.0 / 9));
    }
}
BENCHMARK(BM_ContributionsOf1700Links)->Unit(benchmark::kMicrosecond);

}  // namespace
