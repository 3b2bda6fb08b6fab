#include "analysis/inverse_problem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/tolerance_units.h"
#include "tests/analysis/analysis_chains.h"
#include "tests/engine/field_table.h"

namespace dimchain::analysis {
namespace {

using testing::IsoTolerances;

ChainMember Member(const std::string& name, int sign, double nominal, const std::string& field,
                   double upper, double lower) {
    ChainMember member;
    member.key = member.name = name;
    member.sign = sign;
    member.nominal = nominal;
    member.field = field;
    member.upperDev = upper;
    member.lowerDev = lower;
    return member;
}

// A worked example of the method of one grade, done by hand as the Russian textbooks on
// interchangeability do it (the procedure of Якушев А.И., Воронцов Л.Н., Федотов Н.М.,
// «Взаимозаменяемость, стандартизация и технические измерения», the chapter on dimension
// chains, the worst-case method): a housing A1 = 100 with two parts A2 = 40 and A3 = 59 in it
// leaves a gap A∆ = 100 − 40 − 59 = 1, which must be 1 ± 0.2 (T∆ = 400 µm, E∆m = 0).
//   i = 0.45·∛D + 0.001·D with D the geometric mean of the size range:
//     A1 100 (80..120, D = 97.98): i = 2.17;  A2 40 (30..50, D = 38.73): i = 1.56;
//     A3 59 (50..80, D = 63.25): i = 1.86;  Σi = 5.59
//   a = T∆ / Σi = 400 / 5.59 = 71.6, the nearest grade below is IT10 (a = 64; IT11 has 100).
//   A2 h10 = 0/−0.100, A3 h10 = 0/−0.120 (ISO 286 IT10 of 30..50 and 50..80).
//   The adjusting link A1: T1 = 400 − 100 − 120 = 180 µm,
//     E1m = E∆m + E2m + E3m = 0 + (−0.050) + (−0.060) = −0.110,
//     A1 = 100 −0.020/−0.200.
TEST(SolveInverse, ReproducesTheWorkedOneGradeExample) {
    const std::vector<ChainMember> members = {Member("A1", +1, 100, "H12", 0.35, 0),
                                              Member("A2", -1, 40, "h12", 0, -0.25),
                                              Member("A3", -1, 59, "h12", 0, -0.3)};
    InverseRequest request;
    request.upperDev = 0.2;
    request.lowerDev = -0.2;
    request.method = InverseMethod::kOneGrade;
    request.free = DefaultFreeLinks(members);
    request.adjusting = DefaultAdjustingLink(members, request.free);
    ASSERT_EQ(request.adjusting, 0);
    const InverseResult result = SolveInverse(members, request, IsoTolerances());
    ASSERT_EQ(result.status, InverseStatus::kSolved);
    EXPECT_NEAR(result.requiredUnits, 71.6, 0.1);
    EXPECT_EQ(result.grade, 10);
    EXPECT_EQ(result.links[1].field, "h10");
    EXPECT_NEAR(result.links[1].lowerDev, -0.100, 1e-9);
    EXPECT_EQ(result.links[2].field, "h10");
    EXPECT_NEAR(result.links[2].lowerDev, -0.120, 1e-9);
    EXPECT_TRUE(result.links[0].adjusting);
    EXPECT_TRUE(result.links[0].field.empty());
    EXPECT_NEAR(result.links[0].upperDev, -0.020, 1e-9);
    EXPECT_NEAR(result.links[0].lowerDev, -0.200, 1e-9);
}

TEST(SolveInverse, SaysSoWhenNoGradeOrNoToleranceIsLeft) {
    std::vector<ChainMember> members = {Member("A1", +1, 100, "H12", 0.35, 0),
                                        Member("A2", -1, 40, "h12", 0, -0.25),
                                        Member("A3", -1, 59, "", 0.5, -0.5)};
    InverseRequest request;
    request.free = DefaultFreeLinks(members);
    ASSERT_FALSE(request.free[2]);  // typed deviations stay
    request.adjusting = 0;
    struct Case {
        double upper, lower;
        InverseMethod method;
        InverseStatus status;
    };
    const Case cases[] = {
        // A3 alone takes 1.0 of the 1.1: a = 100 / 3.73 = 26.8 gives IT8, and IT8 of 40 (39 µm)
        // leaves A1 61 µm.
        {0.55, -0.55, InverseMethod::kOneGrade, InverseStatus::kSolved},
        // 1.01 leaves 10 µm: a = 2.7, below IT5's 7.
        {0.505, -0.505, InverseMethod::kOneGrade, InverseStatus::kNoGrade},
        {0.5, -0.5, InverseMethod::kOneGrade, InverseStatus::kNoRoom},
        {0.4, -0.4, InverseMethod::kEqualTolerances, InverseStatus::kNoRoom},
        {0.7, -0.4, InverseMethod::kEqualTolerances, InverseStatus::kSolved},
        {0.1, 0.1, InverseMethod::kEqualTolerances, InverseStatus::kBadRequest},
    };
    for (const Case& c : cases) {
        request.upperDev = c.upper;
        request.lowerDev = c.lower;
        request.method = c.method;
        EXPECT_EQ(SolveInverse(members, request, IsoTolerances()).status, c.status) << c.upper;
    }
    request.upperDev = 0.6;
    request.adjusting = 2;
    EXPECT_EQ(SolveInverse(members, request, IsoTolerances()).status,
              InverseStatus::kAdjustingNotFree);
}

// With the adjusting link the only free one there is nothing to grade: it takes what is left.
TEST(SolveInverse, AnAdjustingLinkAloneTakesTheRestWithoutAGrade) {
    const std::vector<ChainMember> members = {Member("A1", +1, 100, "H12", 0.35, 0),
                                              Member("A2", -1, 40, "h12", 0, -0.25)};
    InverseRequest request;
    request.upperDev = 0.4;
    request.lowerDev = -0.1;
    request.free = {true, false};
    request.adjusting = 0;
    const InverseResult result = SolveInverse(members, request, testing::FieldTable());
    ASSERT_EQ(result.status, InverseStatus::kSolved);
    EXPECT_EQ(result.grade, 0);
    EXPECT_FALSE(result.links[1].changed);
    // T1 = 0.5 − 0.25, E1m = 0.15 + (−0.125) = 0.025.
    EXPECT_NEAR(result.links[0].upperDev, 0.15, 1e-9);
    EXPECT_NEAR(result.links[0].lowerDev, -0.1, 1e-9);
}

TEST(SolveInverse, GivesJsToALinkWithoutLettersAndTellsAFailingHost) {
    const std::vector<ChainMember> members = {Member("A1", +1, 100, "H12", 0.35, 0),
                                              Member("A2", -1, 40, "", 0, -0.25)};
    InverseRequest request;
    request.upperDev = 0.4;
    request.lowerDev = 0.0;
    request.free = {true, true};
    request.adjusting = 0;
    const InverseResult result = SolveInverse(members, request, IsoTolerances());
    ASSERT_EQ(result.status, InverseStatus::kSolved);
    EXPECT_EQ(result.links[1].field, "js" + std::to_string(result.grade));

    testing::FieldTable failing;
    failing.failing = true;
    EXPECT_EQ(SolveInverse(members, request, failing).status, InverseStatus::kLookupFailed);
}

// The whole way a proposal takes: onto the links as an edit puts values, then the real
// recalculation; the closing link then has the required deviations.
struct RoundTrip {
    int calcMethod;
    InverseMethod method;
    int grade;  // expected for one grade
};

class InverseRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

void ApplyProposal(CChainCalc& calc, const std::vector<ChainMember>& members,
                   const InverseResult& result, const IToleranceLookup& tolerances) {
    for (size_t k = 0; k < members.size(); ++k) {
        const LinkProposal& proposal = result.links[k];
        if (!proposal.changed) {
            continue;
        }
        CChainLink& link = calc.links.FindOrCreate(members[k].key);
        ClearValuesKeepingNominal(link);
        if (!proposal.field.empty()) {
            link.ApplyValues(kNotSet, kNotSet, kNotSet, proposal.field, 1, tolerances, "");
        } else {
            link.ApplyValues(kNotSet, proposal.upperDev, proposal.lowerDev, "", 1, tolerances, "");
        }
    }
}

TEST_P(InverseRoundTrip, AppliedAndRecalculatedMeetsTheRequiredDeviationsExactly) {
    const RoundTrip trip = GetParam();
    CChainCalc calc;
    testing::BuildMitcalcChain(calc);
    ASSERT_TRUE(calc.Recalculate(testing::AnalysisOptions(trip.calcMethod)).Calculated());
    const std::vector<ChainMember> members = MembersOf(calc);
    InverseRequest request;
    request.upperDev = 0.4;
    request.lowerDev = 0.0;
    request.method = trip.method;
    request.calcMethod = trip.calcMethod;
    request.free.assign(members.size(), true);
    request.adjusting = DefaultAdjustingLink(members, request.free);
    ASSERT_EQ(members[request.adjusting].name, "A1");
    const IsoTolerances tolerances;
    const InverseResult result = SolveInverse(members, request, tolerances);
    ASSERT_EQ(result.status, InverseStatus::kSolved);
    EXPECT_EQ(result.grade, trip.grade);

    ApplyProposal(calc, members, result, tolerances);
    const RecalcResult again = calc.Recalculate(testing::AnalysisOptions(trip.calcMethod));
    ASSERT_TRUE(again.Calculated());
    EXPECT_NEAR(again.upperDev, 0.4, 5e-6);
    EXPECT_NEAR(again.lowerDev, 0.0, 5e-6);
    for (const ChainMember& member : MembersOf(calc)) {
        if (member.name == "A1") {
            EXPECT_TRUE(member.field.empty());
        } else if (trip.method == InverseMethod::kOneGrade) {
            EXPECT_EQ(member.field, "js" + std::to_string(trip.grade)) << member.name;
        } else {
            EXPECT_NEAR(member.Tolerance(), result.equalTolerance, 1e-12) << member.name;
        }
    }
}

// ΣT = 0.4 over the units 2.89 + 0.55 + 4 × 1.31 + 2.89 = 11.57: a = 34.6, IT8; probabilistic
// with t = 3 and λ² = 1/9: Σi² = 23.86, a = √(400² / 23.86) = 81.9, IT10.
INSTANTIATE_TEST_SUITE_P(BothMethods, InverseRoundTrip,
                         ::testing::Values(RoundTrip{0, InverseMethod::kOneGrade, 8},
                                           RoundTrip{1, InverseMethod::kOneGrade, 10},
                                           RoundTrip{0, InverseMethod::kEqualTolerances, 0},
                                           RoundTrip{1, InverseMethod::kEqualTolerances, 0}));

}  // namespace
}  // namespace dimchain::analysis
