/*
 * Checks how the links of a calculated chain become signed members, and how the closing limits and
 * each link's share of the closing tolerance follow from them. Most cases start from the
 * seven-link example chain, whose members exist only once Recalculate has run. Method 0 adds
 * tolerances as they are and method 1 adds their squares, so both are run against the same
 * members.
 */
#include "analysis/contributions.h"

#include <gtest/gtest.h>

#include <numeric>

#include "tests/analysis/analysis_chains.h"

namespace dimchain::analysis {
namespace {

using testing::MitcalcMembers;

TEST(ChainMembers, TakeTheEnginesSignsSizesAndDeviationsOfEveryLinkButTheClosingOne) {
    const std::vector<ChainMember> members = MitcalcMembers();
    ASSERT_EQ(members.size(), 7u);
    // A link laid against the chain's direction gets −1 and a positive size: A2 runs from 208 to
    // 206.25, so its sign is −1 and its nominal 1.75.
    const int signs[] = {+1, -1, -1, +1, -1, +1, -1};
    const double nominals[] = {208, 1.75, 23, 20, 200, 20, 23};
    for (size_t k = 0; k < members.size(); ++k) {
        EXPECT_EQ(members[k].sign, signs[k]) << members[k].name;
        EXPECT_NEAR(members[k].nominal, nominals[k], 1e-9) << members[k].name;
    }
    EXPECT_DOUBLE_EQ(members[4].upperDev, 0.145);
    EXPECT_DOUBLE_EQ(members[4].lowerDev, -0.145);
}

TEST(ChainMembers, AreNoneBeforeTheChainIsCalculated) {
    CChainCalc calc;
    testing::BuildMitcalcChain(calc);
    EXPECT_TRUE(MembersOf(calc).empty());
}

TEST(ChainMembers, LimitsAreTheEnginesForBothMethods) {
    for (int method : {0, 1}) {
        CChainCalc calc;
        testing::BuildMitcalcChain(calc);
        const RecalcResult result = calc.Recalculate(testing::AnalysisOptions(method));
        ASSERT_TRUE(result.Calculated());
        // The last two arguments must equal the riskFactor and lambda2 that AnalysisOptions gives
        // the engine, or the limits of method 1 would not agree.
        const ClosingLimits limits = LimitsOf(MembersOf(calc), method, 3.0, 1.0 / 9);
        EXPECT_NEAR(limits.upper, result.upperDev, 1e-12) << method;
        EXPECT_NEAR(limits.lower, result.lowerDev, 1e-12) << method;
    }
}

// Tolerances 0.072, 0.06, 0.12, 0.052, 0.29, 0.052, 0.12: ΣT = 0.766, ΣT² = 0.127092.
TEST(ContributionShares, OfTheMitcalcChainComeFromTolerancesOrTheirSquares) {
    struct Case {
        int method;
        double lambda2;
        double percent[7];
    };
    // For A5 the first row is 0.29 / 0.766 = 37.859 %, the second 0.29² / 0.127092 = 66.173 %:
    // squaring favours the widest tolerance.
    const Case cases[] = {
        {0, 1.0 / 9, {9.399, 7.833, 15.666, 6.789, 37.859, 6.789, 15.666}},
        {1, 1.0 / 9, {4.079, 2.833, 11.330, 2.128, 66.173, 2.128, 11.330}},
        // λ² is the same for every link, so it leaves the probabilistic shares as they are.
        {1, 1.0 / 3, {4.079, 2.833, 11.330, 2.128, 66.173, 2.128, 11.330}},
    };
    const std::vector<ChainMember> members = MitcalcMembers();
    for (const Case& c : cases) {
        const std::vector<double> shares = ContributionShares(members, c.method, c.lambda2);
        ASSERT_EQ(shares.size(), 7u);
        for (size_t k = 0; k < shares.size(); ++k) {
            EXPECT_NEAR(100.0 * shares[k], c.percent[k], 0.001) << c.method << " " << k;
        }
        EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0), 1.0, 1e-12);
    }
}

TEST(ContributionShares, AreZeroWhenNoLinkHasATolerance) {
    // Only the sign is set. The total to divide by is then zero, and a plain division would give
    // NaN, which fails the comparison with 0.
    std::vector<ChainMember> members(3);
    for (ChainMember& member : members) {
        member.sign = 1;
    }
    for (int method : {0, 1}) {
        for (double share : ContributionShares(members, method, 1.0 / 9)) {
            EXPECT_EQ(share, 0.0);
        }
    }
}

}  // namespace
}  // namespace dimchain::analysis
