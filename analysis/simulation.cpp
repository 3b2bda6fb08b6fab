/*
 * Simulates assemblies in numbered blocks spread over threads and joins their sums into a
 * histogram and statistics. PlanOf fixes the inputs before a thread starts, and the plan is then
 * only read. Threads take block numbers from a shared counter, and RunBlock writes to the sums of
 * its own block, so the sums need no lock. Join runs after the helpers have ended and adds the
 * blocks by index, because floating-point sums depend on their order.
 */
#include "analysis/simulation.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

namespace dimchain::analysis {
namespace {

// What one block adds up; joined in block order.
struct BlockSums {
    std::vector<int64_t> counts;
    int64_t below = 0;
    int64_t above = 0;
    int64_t outsideWorst = 0;
    int64_t outsideProbable = 0;
    double sum = 0.0;  // of the deviation from the sum of the middles
    double sumOfSquares = 0.0;
};

struct Plan {
    std::vector<double> halfWidths;  // signed: sign × T/2
    double middle = 0.0;
    ClosingLimits worst;
    ClosingLimits probable;
    double lower = 0.0;
    double binWidth = 1.0;
    int bins = 1;
    FieldDistribution distribution = FieldDistribution::kNormal;
    int64_t assemblies = 0;
    uint64_t seed = 0;
};

bool Outside(double value, const ClosingLimits& limits) {
    return value > limits.upper || value < limits.lower;
}

void RunBlock(const Plan& plan, int64_t block, BlockSums& sums) {
    // The generator depends on the seed and the block number, not on the thread that runs the
    // block; this is what makes a run repeatable.
    FieldRandom random(MixSeed(plan.seed) ^ MixSeed(static_cast<uint64_t>(block) + 1));
    sums.counts.assign(plan.bins, 0);
    const int64_t first = block * kAssembliesPerBlock;
    // The last block may be short: of 100000 assemblies, twelve blocks make 98304 and the
    // thirteenth the remaining 1696.
    const int64_t last = std::min(plan.assemblies, first + kAssembliesPerBlock);
    for (int64_t n = first; n < last; ++n) {
        double offset = 0.0;
        for (double half : plan.halfWidths) {
            offset += half * random.Offset(plan.distribution);
        }
        const double value = plan.middle + offset;
        // Summing offsets instead of full values keeps the numbers small, so a large middle does
        // not cost digits in the variance.
        sums.sum += offset;
        sums.sumOfSquares += offset * offset;
        sums.outsideWorst += Outside(value, plan.worst) ? 1 : 0;
        sums.outsideProbable += Outside(value, plan.probable) ? 1 : 0;
        const double place = std::floor((value - plan.lower) / plan.binWidth);
        // The range is tested while `place` is still a double, because converting a negative or
        // too large value to an index would be undefined.
        if (place < 0.0) {
            ++sums.below;
        } else if (place >= plan.bins) {
            ++sums.above;
        } else {
            ++sums.counts[static_cast<size_t>(place)];
        }
    }
}

Plan PlanOf(const std::vector<ChainMember>& members, const SimulationOptions& options) {
    Plan plan;
    for (const ChainMember& member : members) {
        // Carrying the sign here saves a multiplication per draw: a decreasing link with a
        // tolerance of 0.2 becomes -0.1.
        plan.halfWidths.push_back(member.sign * member.Tolerance() / 2.0);
        plan.middle += member.sign * member.Middle();
    }
    plan.worst = WorstCaseLimits(members);
    plan.probable = ProbabilisticLimits(members, options.riskFactor, options.lambda2);
    double upper = 0.0;
    HistogramRange(plan.worst, plan.probable, plan.lower, upper);
    plan.bins = std::max(1, options.bins);
    // Relies on `bins` being at least 1 and on HistogramRange returning a range wider than zero.
    plan.binWidth = (upper - plan.lower) / plan.bins;
    plan.distribution = options.distribution;
    // The lower bound of one assembly keeps Join from dividing by zero; kMinAssemblies is not
    // applied here.
    plan.assemblies = std::clamp(options.assemblies, int64_t{1}, kMaxAssemblies);
    plan.seed = options.seed;
    return plan;
}

SimulationResult Join(const Plan& plan, const std::vector<BlockSums>& blocks) {
    SimulationResult result;
    result.counts.assign(plan.bins, 0);
    result.histogramLower = plan.lower;
    result.histogramUpper = plan.lower + plan.binWidth * plan.bins;
    result.worstCase = plan.worst;
    result.probabilistic = plan.probable;
    result.assemblies = plan.assemblies;
    double sum = 0.0, squares = 0.0;
    int64_t outsideWorst = 0, outsideProbable = 0;
    for (const BlockSums& block : blocks) {
        for (int bin = 0; bin < plan.bins; ++bin) {
            result.counts[bin] += block.counts[bin];
        }
        result.below += block.below;
        result.above += block.above;
        outsideWorst += block.outsideWorst;
        outsideProbable += block.outsideProbable;
        sum += block.sum;
        squares += block.sumOfSquares;
    }
    const double n = static_cast<double>(plan.assemblies);
    const double meanOffset = sum / n;
    // The blocks summed offsets from the middle, so the middle is added back once.
    result.mean = plan.middle + meanOffset;
    // Sample variance with n - 1, hence zero for a single assembly. Rounding can push the
    // difference slightly below zero, which the max before the root absorbs.
    const double variance = n > 1 ? (squares - n * meanOffset * meanOffset) / (n - 1) : 0.0;
    result.stddev = std::sqrt(std::max(0.0, variance));
    result.outsideWorstCase = outsideWorst / n;
    result.outsideProbabilistic = outsideProbable / n;
    return result;
}

int ThreadCount(int asked, int64_t blocks) {
    const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int wanted = asked > 0 ? asked : machine;
    // More threads than blocks would find nothing to do.
    return static_cast<int>(std::min<int64_t>(wanted, blocks));
}

}  // namespace

void HistogramRange(const ClosingLimits& worstCase, const ClosingLimits& probabilistic,
                    double& lower, double& upper) {
    const double middle = (worstCase.upper + worstCase.lower) / 2.0;
    const double worstHalf = (worstCase.upper - worstCase.lower) / 2.0;
    const double probableHalf = (probabilistic.upper - probabilistic.lower) / 2.0;
    // With worst-case limits of ±0.5 and probabilistic ones of ±0.2 the half width is 1.1 ×
    // min(0.5, 0.4) = 0.44, so the worst-case limits lie outside the histogram.
    double half = 1.1 * std::min(worstHalf, 2.0 * probableHalf);
    if (!(half > 0.0)) {
        half = 0.001;  // exact links: one micrometre either side
    }
    lower = middle - half;
    upper = middle + half;
}

SimulationResult Simulate(const std::vector<ChainMember>& members, const SimulationOptions& options,
                          const SimulationControl& control) {
    const Plan plan = PlanOf(members, options);
    // Rounded up, so that a remainder gets a block of its own.
    const int64_t blockCount = (plan.assemblies + kAssembliesPerBlock - 1) / kAssembliesPerBlock;
    std::vector<BlockSums> blocks(static_cast<size_t>(blockCount));
    std::atomic<int64_t> nextBlock{0};
    std::atomic<int64_t> doneBlocks{0};
    std::atomic<bool> stopped{false};
    std::mutex progressMutex;
    auto work = [&] {
        for (;;) {
            if (control.cancel != nullptr && control.cancel->load()) {
                stopped = true;
                return;
            }
            // The atomic increment gives each block to exactly one thread.
            const int64_t block = nextBlock.fetch_add(1);
            if (block >= blockCount) {
                return;
            }
            RunBlock(plan, block, blocks[static_cast<size_t>(block)]);
            // Counted before the lock is taken, so two threads may report their shares out of
            // order. The callback runs while the mutex is held, and a slow one delays the other
            // threads' reports.
            const int64_t done = doneBlocks.fetch_add(1) + 1;
            if (control.progress) {
                std::lock_guard<std::mutex> lock(progressMutex);
                control.progress(static_cast<double>(done) / blockCount);
            }
        }
    };
    std::vector<std::thread> helpers;
    const int threads = ThreadCount(options.threads, blockCount);
    // Starts at 1 because the calling thread does a share of the work itself.
    for (int i = 1; i < threads; ++i) {
        helpers.emplace_back(work);
    }
    work();
    for (std::thread& helper : helpers) {
        // The helpers use this function's locals by reference, so they must end before the sums
        // are read or the function returns.
        helper.join();
    }
    // Some blocks may not have been run, so their partial sums are dropped instead of joined.
    if (stopped) {
        SimulationResult cancelled;
        cancelled.cancelled = true;
        return cancelled;
    }
    return Join(plan, blocks);
}

}  // namespace dimchain::analysis
