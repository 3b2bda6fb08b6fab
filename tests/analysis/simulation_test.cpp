/*
 * Runs random assemblies of a chain and compares their mean, spread, tails and histogram with
 * values worked out from the members' tolerances. OptionsOf fixes the seed and the statistical
 * bounds are several standard errors wide, so a failure points to a changed calculation rather
 * than to an unlucky draw. Further tests hold the result to be independent of the thread count,
 * and cover the progress and cancel hooks passed in SimulationControl.
 */
#include "analysis/simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "tests/analysis/analysis_chains.h"

namespace dimchain::analysis {
namespace {

using testing::MitcalcMembers;

SimulationOptions OptionsOf(FieldDistribution distribution, int64_t assemblies, int threads = 0) {
    SimulationOptions options;
    options.distribution = distribution;
    options.assemblies = assemblies;
    options.seed = 20261223;
    options.threads = threads;
    return options;
}

// Variances of independent links add up, and a link's sign drops out when squared, so the signs
// are not needed here.
double SumOfVariances(const std::vector<ChainMember>& members, FieldDistribution distribution) {
    double variance = 0.0;
    for (const ChainMember& member : members) {
        variance += FieldVariance(distribution, member.Tolerance());
    }
    return variance;
}

// With the field at ±3σ and t = 3 the probabilistic limits are the closing link's ±3σ: its σ
// is the probabilistic tolerance / 6, and 0.27 % of the assemblies fall outside.
TEST(Simulate, NormalFieldsGiveTheProbabilisticTolerancesSigmaAndItsTails) {
    const std::vector<ChainMember> members = MitcalcMembers();
    const SimulationResult result =
        Simulate(members, OptionsOf(FieldDistribution::kNormal, 1000000));
    ASSERT_FALSE(result.cancelled);
    const ClosingLimits limits = ProbabilisticLimits(members, 3.0, 1.0 / 9);
    const double sigma = (limits.upper - limits.lower) / 6.0;
    // With N = 1,000,000 the standard error of σ is about 0.07 %, that of the 0.27 % tail about
    // 0.005 % and that of the mean σ / 1000. Each bound is about ten times that or more.
    EXPECT_NEAR(result.stddev / sigma, 1.0, 0.01);
    EXPECT_NEAR(100.0 * result.outsideProbabilistic, 0.27, 0.05);
    EXPECT_NEAR(result.mean, (limits.upper + limits.lower) / 2.0, sigma / 100.0);
    // The worst-case limits lie 0.766 / 2 = 0.383 from the middle. With σ = √0.127092 / 6 = 0.0594
    // that is about 6.4σ, too far out for a million assemblies to reach.
    EXPECT_EQ(result.outsideWorstCase, 0.0);
}

TEST(Simulate, UniformAndSimpsonFieldsGiveTheirExactVariances) {
    const std::vector<ChainMember> members = MitcalcMembers();
    for (FieldDistribution distribution :
         {FieldDistribution::kUniform, FieldDistribution::kSimpson, FieldDistribution::kNormal}) {
        const SimulationResult result = Simulate(members, OptionsOf(distribution, 400000));
        const double variance = SumOfVariances(members, distribution);
        // The ratio of variances is compared, so one relative bound serves all three distributions
        // although their variances differ.
        EXPECT_NEAR(result.stddev * result.stddev / variance, 1.0, 0.015)
            << static_cast<int>(distribution);
    }
}

// One uniform link: nothing falls outside its own field, and the histogram is flat across it.
TEST(Simulate, OneUniformLinkStaysInsideItsFieldWithAFlatHistogram) {
    ChainMember link;
    // The negative sign mirrors the field: +0.1/−0.3 on the link becomes +0.3/−0.1 on the closing
    // link, with its mean at +0.1.
    link.sign = -1;
    link.upperDev = 0.1;
    link.lowerDev = -0.3;
    const SimulationResult result =
        Simulate({link}, OptionsOf(FieldDistribution::kUniform, 200000));
    EXPECT_EQ(result.outsideWorstCase, 0.0);
    EXPECT_NEAR(result.mean, 0.1, 0.002);
    EXPECT_NEAR(result.worstCase.upper, 0.3, 1e-12);
    EXPECT_NEAR(result.worstCase.lower, -0.1, 1e-12);
    int64_t inside = std::accumulate(result.counts.begin(), result.counts.end(), int64_t{0});
    // An assembly outside the histogram range is counted in below or above, so the three together
    // must account for all of them.
    EXPECT_EQ(inside + result.below + result.above, 200000);
    // The range is the field widened by a tenth either side: the end bins hold nothing.
    EXPECT_EQ(result.counts.front(), 0);
    EXPECT_EQ(result.counts.back(), 0);
    const double binWidth =
        (result.histogramUpper - result.histogramLower) / static_cast<double>(result.counts.size());
    const double perBin = 200000.0 * binWidth / 0.4;
    // The field is 0.4 of a range of 0.48, so each margin takes 0.04. The outer bins are empty or
    // only partly inside the field, and three at each end are left out.
    for (size_t bin = 3; bin + 3 < result.counts.size(); ++bin) {
        EXPECT_NEAR(static_cast<double>(result.counts[bin]), perBin, 0.1 * perBin) << bin;
    }
}

TEST(Simulate, TheSameSeedGivesTheSameHistogramWhateverTheThreads) {
    const std::vector<ChainMember> members = MitcalcMembers();
    const SimulationResult one =
        Simulate(members, OptionsOf(FieldDistribution::kNormal, 100000, 1));
    for (int threads : {1, 3, 8}) {
        const SimulationResult again =
            Simulate(members, OptionsOf(FieldDistribution::kNormal, 100000, threads));
        // Exact equality, for the doubles too: a floating-point sum depends on its order, so
        // partial results must be combined in an order that the thread count does not change.
        EXPECT_EQ(again.counts, one.counts) << threads;
        EXPECT_EQ(again.mean, one.mean) << threads;
        EXPECT_EQ(again.stddev, one.stddev) << threads;
        EXPECT_EQ(again.outsideProbabilistic, one.outsideProbabilistic) << threads;
    }
    // A different seed must change the counts, which shows that the equality above does not come
    // from a seed being ignored.
    SimulationOptions other = OptionsOf(FieldDistribution::kNormal, 100000, 1);
    other.seed += 1;
    EXPECT_NE(Simulate(members, other).counts, one.counts);
}

TEST(Simulate, ReportsProgressToTheEndAndStopsWhenCancelled) {
    const std::vector<ChainMember> members = MitcalcMembers();
    double last = 0.0;
    int calls = 0;
    SimulationControl control;
    control.progress = [&](double done) {
        EXPECT_GE(done, last);
        last = done;
        ++calls;
    };
    EXPECT_FALSE(
        Simulate(members, OptionsOf(FieldDistribution::kSimpson, 100000), control).cancelled);
    EXPECT_EQ(last, 1.0);
    // Progress is reported once per block; the division rounds up because a last, partly filled
    // block counts as well.
    EXPECT_EQ(calls, (100000 + kAssembliesPerBlock - 1) / kAssembliesPerBlock);

    // The flag is set before the run starts. The progress callback is still attached and `last` is
    // already 1.0, so a report of less than 1.0 from the cancelled run would fail as well.
    std::atomic<bool> cancel{true};
    control.cancel = &cancel;
    const SimulationResult stopped =
        Simulate(members, OptionsOf(FieldDistribution::kSimpson, 100000), control);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_TRUE(stopped.counts.empty());
}

}  // namespace
}  // namespace dimchain::analysis
