/*
 * Drives CChainSolver with small hand-made dimension chains and checks the outcome of each step.
 * Links go in first through AddLink, which also settles the measuring axis; Solve then follows the
 * chain from the closing link and either sets signs or names the links at fault; Sums is read only
 * after a successful Solve. The table-driven tests put a new solver into the fixture for each
 * case, because links, signs and axis carry over from call to call.
 */
#include "engine/chain_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace dimchain {
namespace {

// The cases lean on both sides of this limit: ends kSpread / 2 apart must meet, ends 2 * kSpread
// apart must not.
constexpr double kSpread = 0.0001;

// Keys with a known engine order: "z" (bucket 3), "a" (12), "b" (13), "c" (14), "d" (15).
struct Link {
    std::string key;
    double from;
    double to;
    // A value of -1 leaves the nominal to the drawn length, so a link from 0 to 30 counts as 30;
    // an explicit value replaces that length in the sum but does not move the ends.
    double nominal = -1.0;
    int closing = 0;
};

class ChainSolverTest : public ::testing::Test {
protected:
    // A horizontal dimension from x = from to x = to.
    int AddDim(const Link& l) {
        // After the key come upper and lower deviation, nominal, start point, vector to the end,
        // object kind and closing mark. Kind 9 is treated as a dimension, kind 1 as a segment. A
        // link from 10 to 0 becomes start 10 with vector -10, so its drawn direction is kept.
        return solver.AddLink(l.key, 0.0, 0.0, l.nominal, {l.from, 0.0}, {l.to - l.from, 0.0}, 9,
                              l.closing);
    }
    void AddAll(const std::vector<Link>& chain) {
        for (const Link& l : chain) {
            // A fatal assertion leaves only this helper, not the test that called it, so the test
            // goes on with a partly filled solver.
            ASSERT_EQ(AddDim(l), kLinkTaken) << l.key;
        }
    }
    // The key must be stored already: Find gives nullptr for an unknown key and the result is
    // dereferenced here.
    int Sign(const std::string& key) { return solver.links.Find(key)->sign; }

    CChainSolver solver;
    std::vector<std::string> list;
};

TEST_F(ChainSolverTest, WithoutClosingLinkThereIsNothingToSolve) {
    // The two links do form a loop, 0 to 10 and back, so the absent closing mark is the only
    // reason left for the result.
    AddAll({{"a", 0, 10}, {"b", 10, 0}});
    EXPECT_EQ(solver.Solve(list, kSpread), kNoClosingLink);
    EXPECT_TRUE(list.empty());
}

struct ClosedCase {
    const char* what;
    std::vector<Link> chain;
    std::vector<std::pair<std::string, int>> signs;
};

TEST_F(ChainSolverTest, ClosedChainsGetTheirSigns) {
    // In the worked example the closing size is a - b = 30 - 20 = 10, hence +1 and -1. With the
    // explicit nominal 15 the same signs would give 15 - 20 = -5, so both turn and the sum becomes
    // 5.
    const std::vector<ClosedCase> cases = {
        {"one link against the closing link", {{"z", 0, 10, -1, 1}, {"a", 10, 0}}, {{"a", 1}}},
        {"worked example",
         {{"z", 0, 10, -1, 1}, {"a", 0, 30}, {"b", 10, 30}},
         {{"a", 1}, {"b", -1}}},
        {"explicit nominal makes the sum negative: every sign turns",
         {{"z", 0, 10, -1, 1}, {"a", 0, 30, 15}, {"b", 10, 30}},
         {{"a", -1}, {"b", 1}}},
        {"ends half the spread apart still meet",
         {{"z", 0, 10, -1, 1}, {"a", 0, 30}, {"b", 10 + kSpread / 2, 30}},
         {{"a", 1}, {"b", -1}}},
        {"links drawn in either direction",
         {{"z", 10, 0, -1, 1}, {"a", 30, 0}, {"b", 30, 10}},
         {{"a", 1}, {"b", -1}}},
    };
    for (const ClosedCase& c : cases) {
        SCOPED_TRACE(c.what);
        solver = CChainSolver();
        AddAll(c.chain);
        // A leftover entry shows that a successful Solve empties the list instead of leaving it
        // untouched.
        list = {"stale"};
        ASSERT_EQ(solver.Solve(list, kSpread), kChainClosed);
        EXPECT_TRUE(list.empty());
        // The closing link keeps +1 even in the case where the signs of the others turn.
        EXPECT_EQ(Sign("z"), 1);
        for (const auto& [key, sign] : c.signs) {
            EXPECT_EQ(Sign(key), sign) << key;
        }
    }
}

struct FailedCase {
    const char* what;
    std::vector<Link> chain;
    int result;
    std::vector<std::string> named;
};

TEST_F(ChainSolverTest, BrokenAndBranchingChainsNameTheLinksAtFault) {
    // Names follow the walk, which leaves z at its end, 10. For a gap it is the link after which
    // nothing continues; for a branch, the touching links in store order and then the link the
    // walk came from: at 10 that is b, c, then z. A separate link c leaves the loop itself intact,
    // so the walk returns to z and z is named.
    const std::vector<FailedCase> cases = {
        {"gap larger than the spread after b",
         {{"z", 0, 10, -1, 1}, {"a", 0, 30 - 2 * kSpread}, {"b", 10, 30}},
         kChainNotClosed,
         {"b"}},
        {"three links meet at one point",
         {{"z", 0, 10, -1, 1}, {"a", 0, 30}, {"b", 10, 30}, {"c", 10, 20}},
         kChainRedundant,
         {"b", "c", "z"}},
        {"dangling link touching the chain",
         {{"z", 0, 10, -1, 1}, {"a", 0, 30}, {"b", 10, 30}, {"c", 30, 40}},
         kChainRedundant,
         {"a", "c", "b"}},
        {"dangling link apart from the chain",
         {{"z", 0, 10, -1, 1}, {"a", 0, 30}, {"b", 10, 30}, {"c", 50, 60}},
         kChainNotClosed,
         {"z"}},
        {"closing link alone", {{"z", 0, 10, -1, 1}}, kChainNotClosed, {}},
        {"loop that returns to the closing link's own end branches there",
         {{"z", 0, 10, -1, 1}, {"a", 10, 30}, {"b", 30, 10}},
         kChainRedundant,
         {"a", "b", "z"}},
    };
    for (const FailedCase& c : cases) {
        SCOPED_TRACE(c.what);
        solver = CChainSolver();
        AddAll(c.chain);
        // The list is not reset between cases, so Solve has to drop earlier names: the lone
        // closing link expects an empty list right after a case that left "z" in it.
        EXPECT_EQ(solver.Solve(list, kSpread), c.result);
        EXPECT_EQ(list, c.named);
    }
}

TEST_F(ChainSolverTest, FailedSolveKeepsTheSignsOfTheLastSuccess) {
    AddAll({{"z", 0, 10, -1, 1}, {"a", 0, 30}, {"b", 10, 30}});
    ASSERT_EQ(solver.Solve(list, kSpread), kChainClosed);
    // This link touches nothing, so the next Solve fails although z, a and b still form a loop.
    AddDim({"c", 50, 60});
    EXPECT_EQ(solver.Solve(list, kSpread), kChainNotClosed);
    EXPECT_EQ(Sign("a"), 1);
    EXPECT_EQ(Sign("b"), -1);
}

TEST_F(ChainSolverTest, DimensionAcrossAFixedAxisIsRefused) {
    AddAll({{"a", 0, 10}});
    // The first dimension fixed the axis along x, and this one runs along y. A refused link must
    // neither be stored nor change the axis.
    EXPECT_EQ(solver.AddLink("b", 0, 0, -1, {0, 0}, {0, 10}, 9, 0), kLinkNotParallel);
    EXPECT_EQ(solver.links.Find("b"), nullptr);
    EXPECT_EQ(solver.axisKey, "a");
    // Parallel in the opposite direction is fine.
    EXPECT_EQ(solver.AddLink("c", 0, 0, -1, {5, 3}, {-4, 0}, 9, 0), kLinkTaken);
}

TEST_F(ChainSolverTest, DimensionReplacesTheProvisionalAxisOfASlantedClosingSegment) {
    // A slanted segment serves as its own axis at first, so its end lies at its full length, about
    // 14.142.
    ASSERT_EQ(solver.AddLink("z", 0, 0, -1, {0, 0}, {10, 10}, 1, 1), kLinkTaken);
    EXPECT_EQ(solver.axisProvisional, 1);
    EXPECT_NEAR(solver.links.Find("z")->endPos, 10 * std::sqrt(2.0), 1e-12);

    ASSERT_EQ(solver.AddLink("a", 0, 0, -1, {0, 0}, {10, 0}, 9, 0), kLinkTaken);
    EXPECT_EQ(solver.axisProvisional, 0);
    EXPECT_EQ(solver.axisKey, "a");
    // The new axis runs along x, so positions stored earlier must be projected again: the vector
    // (10, 10) now ends at 10.
    EXPECT_NEAR(solver.links.Find("z")->startPos, 0.0, 1e-12);
    EXPECT_NEAR(solver.links.Find("z")->endPos, 10.0, 1e-12);
}

TEST_F(ChainSolverTest, SegmentsOnlyEverSetAProvisionalAxis) {
    solver.AddLink("a", 0, 0, -1, {0, 0}, {0, 10}, 1, 0);
    EXPECT_EQ(solver.axisKey, "a");
    // A second segment does not move the axis; a parallel dimension leaves it provisional.
    solver.AddLink("b", 0, 0, -1, {0, 0}, {10, 0}, 1, 0);
    solver.AddLink("c", 0, 0, -1, {1, 0}, {0, 5}, 9, 0);
    EXPECT_EQ(solver.axisKey, "a");
    EXPECT_EQ(solver.axisProvisional, 1);
    EXPECT_EQ(solver.AddLink("d", 0, 0, -1, {0, 0}, {1, 1}, 7, 0), kLinkKindIgnored);
    EXPECT_EQ(solver.links.Find("d"), nullptr);
}

struct AxisCase {
    const char* what;
    // key, is dimension, is closing; the axis link "b" is removed afterwards
    std::vector<std::tuple<std::string, bool, bool>> links;
    std::string newAxis;
    int provisional;
};

TEST_F(ChainSolverTest, RemovingTheAxisLinkChoosesANewAxis) {
    // Each row removes one better candidate from the choice. A dimension gives a firm axis (0), a
    // segment only a provisional one (1).
    const std::vector<AxisCase> cases = {
        {"closing dimension first",
         {{"b", true, false}, {"a", true, false}, {"c", true, true}, {"d", true, false}},
         "c",
         0},
        {"else the last other dimension",
         {{"b", true, false}, {"a", true, false}, {"d", true, false}, {"c", false, true}},
         "d",
         0},
        {"else a closing segment",
         {{"b", true, false}, {"a", false, false}, {"c", false, true}, {"d", false, false}},
         "c",
         1},
        {"else the last segment",
         {{"b", true, false}, {"a", false, false}, {"d", false, false}},
         "d",
         1},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.what);
        solver = CChainSolver();
        double y = 0;
        for (const auto& [key, isDim, isClosing] : c.links) {
            // Each link gets its own height but the same direction, so none is refused and only
            // kind and closing mark decide the choice.
            y += 1;
            ASSERT_EQ(solver.AddLink(key, 0, 0, -1, {0, y}, {5, 0}, isDim ? 9 : 1, isClosing), 0);
        }
        ASSERT_EQ(solver.axisKey, "b");
        // The result is 1 while other links remain and 0 once the last one is gone, as checked
        // below the loop.
        EXPECT_EQ(solver.RemoveLink("b"), 1);
        EXPECT_EQ(solver.axisKey, c.newAxis);
        EXPECT_EQ(solver.axisProvisional, c.provisional);
    }
    solver = CChainSolver();
    AddDim({"b", 0, 5});
    EXPECT_EQ(solver.RemoveLink("b"), 0);
    EXPECT_EQ(solver.axisProvisional, 1);
    EXPECT_EQ(solver.axisVector.x, 0.0);
}

TEST_F(ChainSolverTest, HandingOverAgainKeepsSignAndResult) {
    AddAll({{"z", 0, 10, -1, 1}, {"a", 0, 30}, {"b", 10, 30}});
    ASSERT_EQ(solver.Solve(list, kSpread), kChainClosed);
    // Handing a link over again must update its geometry without wiping what was computed: b moves
    // to 31, away from a's end at 30, yet keeps its sign because no new Solve has run.
    solver.Record("z").resultNominal = 10;
    AddDim({"b", 10, 31});
    AddDim({"z", 0, 10});  // handed over without the closing mark: stays the closing link
    EXPECT_EQ(Sign("b"), -1);
    EXPECT_EQ(solver.links.Find("b")->endPos, 31);
    EXPECT_EQ(solver.links.Find("z")->resultNominal, 10);
    EXPECT_EQ(solver.closingKey, "z");
}

TEST_F(ChainSolverTest, SumsByBothMethods) {
    // Z = L1 - L2: L1 = 30 (+0.1, 0) increasing, L2 = 20 (0, -0.1) decreasing.
    solver.AddLink("z", 0, 0, -1, {0, 0}, {10, 0}, 9, 1);
    solver.AddLink("a", 0.1, 0.0, -1, {0, 0}, {30, 0}, 9, 0);
    solver.AddLink("b", 0.0, -0.1, -1, {10, 0}, {20, 0}, 9, 0);
    ASSERT_EQ(solver.Solve(list, kSpread), kChainClosed);
    double n, m, t;
    // Middles are +0.05 for a and -0.05 for b, so m = 0.05 - (-0.05) = 0.1, while the tolerances
    // add up regardless of sign: 0.1 + 0.1 = 0.2.
    solver.Sums(0, 3.0, 1.0 / 9, n, m, t);
    EXPECT_NEAR(n, 10.0, 1e-12);
    EXPECT_NEAR(m, 0.1, 1e-12);
    EXPECT_NEAR(t, 0.2, 1e-12);
    // Here t = 3 * sqrt(lambda2 * (0.1² + 0.1²)); for 1/9 that is sqrt(0.02) = 0.1414. With 1/3
    // the result, 0.245, exceeds the worst-case 0.2.
    const std::vector<std::pair<double, double>> probabilistic = {
        {1.0 / 9, 0.141421356}, {1.0 / 6, 0.173205081}, {1.0 / 3, 0.244948974}};
    for (const auto& [lambda2, expected] : probabilistic) {
        solver.Sums(1, 3.0, lambda2, n, m, t);
        EXPECT_NEAR(t, expected, 1e-9) << lambda2;
        EXPECT_NEAR(m, 0.1, 1e-12);
    }
}

TEST_F(ChainSolverTest, LinkLongerThanTenThousandZeroesTheDeviations) {
    solver.AddLink("z", 0, 0, -1, {0, 0}, {12000, 0}, 9, 1);
    solver.AddLink("a", 0.1, -0.1, -1, {12000, 0}, {-12000, 0}, 9, 0);
    ASSERT_EQ(solver.Solve(list, kSpread), kChainClosed);
    double n, m, t;
    solver.Sums(0, 3.0, 1.0 / 9, n, m, t);
    EXPECT_NEAR(n, 12000.0, 1e-9);
    EXPECT_EQ(m, 0.0);
    // The middle of +0.1/-0.1 is 0 in any case, so this check is the telling one: without the
    // zeroing t would be 0.2.
    EXPECT_EQ(t, 0.0);
}

}  // namespace
}  // namespace dimchain
