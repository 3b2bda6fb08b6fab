// Simulated assemblies of a chain: each link's size drawn across its field, the closing link's
// deviation summed with the chain's signs, its histogram and statistics. The result for a seed
// is the same whatever the number of threads: the assemblies are made in fixed blocks, each
// with its own generator derived from the seed and the block's index, and the blocks' sums are
// joined in block order.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/chain_members.h"
#include "analysis/field_random.h"

namespace dimchain::analysis {

inline constexpr int64_t kMinAssemblies = 1000;
inline constexpr int64_t kMaxAssemblies = 10000000;
inline constexpr int64_t kDefaultAssemblies = 100000;
inline constexpr int64_t kAssembliesPerBlock = 8192;

struct SimulationOptions {
    int64_t assemblies = kDefaultAssemblies;
    uint64_t seed = 1;
    FieldDistribution distribution = FieldDistribution::kNormal;
    double riskFactor = 3.0;  // of the probabilistic limits
    double lambda2 = 1.0 / 9.0;
    int bins = 60;
    int threads = 0;  // 0: as many as the machine has
};

struct SimulationResult {
    // Counts of the closing deviation in `bins` equal bins over [histogramLower, histogramUpper);
    // deviations outside that range are counted in below and above.
    std::vector<int64_t> counts;
    double histogramLower = 0.0;
    double histogramUpper = 0.0;
    int64_t below = 0;
    int64_t above = 0;
    int64_t assemblies = 0;
    double mean = 0.0;
    double stddev = 0.0;
    ClosingLimits worstCase;
    ClosingLimits probabilistic;
    double outsideWorstCase = 0.0;  // shares, 0 to 1
    double outsideProbabilistic = 0.0;
    bool cancelled = false;
};

// Told the share of assemblies made (0 to 1) from whichever thread finished a block, one call at
// a time; `cancel` (may be null) stops the run between blocks, and the result is then marked
// cancelled and holds nothing else.
struct SimulationControl {
    std::function<void(double)> progress;
    const std::atomic<bool>* cancel = nullptr;
};

// The range the histogram covers: about the middle, the narrower of the worst-case limits and
// twice the probabilistic ones, widened by a tenth, so that both the shape and the limits show.
void HistogramRange(const ClosingLimits& worstCase, const ClosingLimits& probabilistic,
                    double& lower, double& upper);

SimulationResult Simulate(const std::vector<ChainMember>& members, const SimulationOptions& options,
                          const SimulationControl& control = {});

}  // namespace dimchain::analysis
