#include <gtest/gtest.h>

#include <ctime>

#include "engine/chain_calc.h"
#include "engine/messages.h"
#include "tests/support/chain_builder.h"
#include "tests/support/engine_fixture.h"

namespace dimchain {
namespace {

using testing::AddDimensionLink;
using testing::EngineTest;

// A stepped part 100 long: A1 is the overall length, A2..A7 the steps from 0 to 95, and the closing
// link Z the gap from 95 to 100. Z = A1 - (A2 + ... + A7) = 100 - 95 = 5.
//
// Deviations (es / ei), middles Em and tolerances T:
//   A1 +0.100/-0.050  Em +0.0250  T 0.150   increasing
//   A2  0.000/-0.030  Em -0.0150  T 0.030   decreasing
//   A3 +0.021/ 0.000  Em +0.0105  T 0.021   decreasing
//   A4 +0.040/+0.010  Em +0.0250  T 0.030   decreasing
//   A5 -0.020/-0.060  Em -0.0400  T 0.040   decreasing
//   A6 +0.015/-0.015  Em  0.0000  T 0.030   decreasing
//   A7 +0.050/+0.020  Em +0.0350  T 0.030   decreasing
// M = 0.025 - (-0.015 + 0.0105 + 0.025 - 0.04 + 0 + 0.035) = 0.025 - 0.0155 = 0.0095
// Worst case: T = 0.331, es = 0.0095 + 0.1655 = 0.175, ei = 0.0095 - 0.1655 = -0.156
// Probabilistic: sum of T^2 = 0.0225 + 4 * 0.0009 + 0.000441 + 0.0016 = 0.028141
//   normal  (1/9), t = 3:   T = 3 * sqrt(0.028141 / 9) = 0.1677528, es = 0.0933764, ei = -0.0743764
//   Simpson (1/6), t = 3:   T = 3 * sqrt(0.028141 / 6) = 0.2054544, es = 0.1122272, ei = -0.0932272
//   uniform (1/3), t = 3:   T = 3 * sqrt(0.028141 / 3) = 0.2905564, es = 0.1547782, ei = -0.1357782
//   Simpson (1/6), t = 2.3: T = 2.3 * sqrt(0.028141 / 6) = 0.1575150, es = 0.0882575, ei = -0.0692575
class RecalculateTest : public EngineTest {
protected:
    RecalculateTest() {
        AddDimensionLink(calc, "A1", 0, 100, 0.100, -0.050);
        AddDimensionLink(calc, "A2", 0, 20, 0.000, -0.030);
        AddDimensionLink(calc, "A3", 20, 45, 0.021, 0.000);
        AddDimensionLink(calc, "A4", 45, 60, 0.040, 0.010);
        AddDimensionLink(calc, "A5", 60, 80, -0.020, -0.060);
        AddDimensionLink(calc, "A6", 80, 90, 0.015, -0.015);
        AddDimensionLink(calc, "A7", 90, 95, 0.050, 0.020);
        AddDimensionLink(calc, "Z", 95, 100);
        calc.closingKey = "Z";
    }

    CChainLink View(const std::string& key) {
        CChainLink view;
        calc.GetLinkView(key, view);
        return view;
    }

    CChainCalc calc;
};

struct MethodCase {
    const char* what;
    int nMeth, dt, sqL;
    double upper, lower;
    const char* methodText;
    const char* distributionText;
    const char* factorText;
};

TEST_F(RecalculateTest, SevenLinkChainByEveryMethod) {
    const std::vector<MethodCase> cases = {
        {"maximum/minimum", 0, 8, 9, 0.175, -0.156, "Максимума/Минимума", "-", "-"},
        {"normal", 1, 8, 9, 0.0933764, -0.0743764, "Вероятностный", "Нормальное", "3.000"},
        {"Simpson", 1, 8, 6, 0.1122272, -0.0932272, "Вероятностный", "Распределение Симпсона",
         "3.000"},
        {"uniform", 1, 8, 3, 0.1547782, -0.1357782, "Вероятностный", "Равная вероятность", "3.000"},
        {"Simpson, risk 2.1 %", 1, 5, 6, 0.0882575, -0.0692575, "Вероятностный",
         "Распределение Симпсона", "2.300"},
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTuneSettings& tune = TuneSettings();
        tune.nMeth = c.nMeth;
        tune.dt = c.dt;
        tune._dSqL = c.sqL;
        tune.UpdateDerived();
        calc.Recalculate(0);
        ASSERT_EQ(calc.calculated, 1) << ::testing::PrintToString(prompts.messages);
        const CChainLink z = View("Z");
        EXPECT_NEAR(z.nominal, 5.0, 1e-9);
        EXPECT_NEAR(z.upperDev, c.upper, 1e-7);
        EXPECT_NEAR(z.lowerDev, c.lower, 1e-7);
        EXPECT_NEAR(z.tolerance, c.upper - c.lower, 1e-7);
        EXPECT_EQ(calc.resultMethod, c.nMeth);
        EXPECT_EQ(calc.methodText, c.methodText);
        EXPECT_EQ(calc.distributionText, c.distributionText);
        EXPECT_EQ(calc.factorText, c.factorText);
    }
    EXPECT_EQ(View("A1").sign, 1);
    for (const char* key : {"A2", "A3", "A4", "A5", "A6", "A7"}) {
        EXPECT_EQ(View(key).sign, -1) << key;
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(RecalculateTest, HandEditedDistributionShowsQuestionMark) {
    TuneSettings().nMeth = 1;
    TuneSettings()._dSqL = 5;
    TuneSettings().UpdateDerived();
    calc.Recalculate(0);
    EXPECT_EQ(calc.distributionText, "?");
    // lambda^2 = 0.2: T = 3 * sqrt(0.028141 * 0.2) = 3 * sqrt(0.0056282) = 0.2250640
    EXPECT_NEAR(View("Z").tolerance, 0.2250640, 1e-7);
}

TEST_F(RecalculateTest, ZeroDistributionStaysFinite) {
    TuneSettings().nMeth = 1;
    TuneSettings()._dSqL = 0;
    TuneSettings().UpdateDerived();
    calc.Recalculate(0);
    ASSERT_EQ(calc.calculated, 1);
    EXPECT_EQ(calc.distributionText, "?");
    EXPECT_NEAR(View("Z").tolerance, 0.1677528, 1e-7);  // taken as the normal distribution
}

TEST_F(RecalculateTest, DateIsDayMonthYearPaddedWithBlanks) {
    std::tm date{};
    date.tm_mday = 5;
    date.tm_mon = 2;
    date.tm_year = 2026 - 1900;
    EXPECT_EQ(FormatCalcDate(date), " 5. 3.2026");
    date.tm_mday = 22;
    date.tm_mon = 11;
    EXPECT_EQ(FormatCalcDate(date), "22.12.2026");

    calc.Recalculate(0);
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    EXPECT_EQ(calc.dateText, FormatCalcDate(today));
}

TEST_F(RecalculateTest, FailuresAreReportedUnlessSilent) {
    calc.links.Find("A7")->measureVector = {4.0, 0.0};  // ends at 94: a gap before Z
    calc.Recalculate(1);
    EXPECT_EQ(calc.calculated, 0);
    EXPECT_TRUE(prompts.messages.empty());
    calc.Recalculate(0);
    EXPECT_EQ(calc.calculated, 0);
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{std::string(msg::kChainNotClosed) + "A7  "});
}

TEST_F(RecalculateTest, FailedCalculationKeepsTheLastResultTexts) {
    TuneSettings().nMeth = 1;
    TuneSettings().UpdateDerived();
    calc.Recalculate(0);
    ASSERT_EQ(calc.calculated, 1);
    const std::string date = calc.dateText;
    TuneSettings().nMeth = 0;
    calc.closingKey.clear();
    calc.solver.closingKey.clear();
    calc.Recalculate(0);
    EXPECT_EQ(calc.calculated, 0);
    EXPECT_EQ(calc.methodText, "Вероятностный");
    EXPECT_EQ(calc.dateText, date);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kNoClosingLink});
}

TEST_F(RecalculateTest, ClosingLinkAloneIsNotClosedAndNamesNobody) {
    CChainCalc single;
    AddDimensionLink(single, "Z", 0, 10);
    single.closingKey = "Z";
    single.Recalculate(0);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kChainNotClosed});
}

TEST_F(RecalculateTest, BranchNamesTheTouchingLinksThenTheCurrentOne) {
    AddDimensionLink(calc, "B", 95, 97);  // a second link starting where Z starts
    calc.Recalculate(0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].rfind(msg::kChainRedundant, 0), 0u) << prompts.messages[0];
    EXPECT_NE(prompts.messages[0].find("B  "), std::string::npos);
}

TEST_F(RecalculateTest, LinkWithoutDeviationsFailsTheCalculationByName) {
    calc.links.Find("A4")->upperDev = kNotSet;
    calc.links.Find("A4")->name = "A4 (шаг)";
    calc.Recalculate(0);
    EXPECT_EQ(calc.calculated, 0);
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{std::string(msg::kDeviationsMissing) + "A4 (шаг)  "});
    prompts.messages.clear();
    calc.Recalculate(1);
    EXPECT_TRUE(prompts.messages.empty());
}

// A fit written on one dimension, a typo, a field outside the host's tables: the host gives no
// deviations, and counting the link as exact would make the closing tolerance too small.
TEST_F(RecalculateTest, LinksWhoseFieldTheHostCannotResolveFailTheCalculationByName) {
    for (const char* key : {"A3", "A6"}) {
        CChainLink& link = *calc.links.Find(key);
        link.ClearValues();
        link.ApplyValues(kNotSet, kNotSet, kNotSet, key == std::string("A3") ? "H7/g6" : "H77", 0);
        ASSERT_TRUE(link.fieldUnresolved) << key;
    }
    calc.Recalculate(0);
    EXPECT_EQ(calc.calculated, 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].rfind(msg::kFieldUnresolved, 0), 0u) << prompts.messages[0];
    EXPECT_NE(prompts.messages[0].find("A3  "), std::string::npos) << prompts.messages[0];
    EXPECT_NE(prompts.messages[0].find("A6  "), std::string::npos) << prompts.messages[0];
    prompts.messages.clear();
    calc.Recalculate(1);
    EXPECT_TRUE(prompts.messages.empty());

    // Deviations given for the links: the chain is calculated again.
    for (const char* key : {"A3", "A6"}) {
        CChainLink& link = *calc.links.Find(key);
        link.ClearValues();
        link.ApplyValues(kNotSet, 0.021, 0.0, std::string(), 1);
        EXPECT_FALSE(link.fieldUnresolved) << key;
    }
    calc.Recalculate(0);
    EXPECT_EQ(calc.calculated, 1);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(RecalculateTest, AClosingLinkWithAnUnresolvedFieldIsStillCalculated) {
    CChainLink& closing = *calc.links.Find("Z");
    closing.ClearValues();
    closing.ApplyValues(kNotSet, kNotSet, kNotSet, "H7/g6", 0);
    calc.Recalculate(0);
    EXPECT_EQ(calc.calculated, 1);
    EXPECT_FALSE(View("Z").fieldUnresolved) << "its deviations are the computed ones";
}

TEST_F(RecalculateTest, DimensionThatNoLongerFitsIsDroppedAndTheRestCalculated) {
    CChainLink& slanted = calc.links.FindOrCreate("S");
    slanted.objectKind = kKindLinearDimension;
    slanted.measureVector = {3, 4};
    slanted.nominal = -5;
    slanted.upperDev = slanted.lowerDev = 0;
    calc.Recalculate(0);
    EXPECT_FALSE(calc.links.Contains("S"));
    EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kDirectionMismatch});
    EXPECT_EQ(calc.calculated, 1);
}

// Making a link closing that cannot take part (its object is gone, or its file line is damaged)
// must not calculate the previous closing link and call that a success.
TEST_F(RecalculateTest, ClosingLinkThatCannotTakePartFailsByName) {
    calc.Recalculate(0);
    ASSERT_EQ(calc.calculated, 1);
    CChainLink& gone = AddDimensionLink(calc, "G", 0, 100, 0.1, 0.0);
    gone.name = "Вал";
    gone.valid = 0;
    calc.closingKey = "G";
    for (int silent : {0, 1}) {
        SCOPED_TRACE(silent);
        prompts.messages.clear();
        calc.Recalculate(silent);
        EXPECT_EQ(calc.calculated, 0);
        EXPECT_NE(calc.solver.closingKey, "Z");
        const std::vector<std::string> expected =
            silent != 0
                ? std::vector<std::string>{}
                : std::vector<std::string>{std::string(msg::kClosingLinkUnusable) + "Вал  "};
        EXPECT_EQ(prompts.messages, expected);
    }
    CChainLink z;
    calc.GetLinkView("Z", z);
    EXPECT_EQ(z.sign, 0);  // the old closing link shows no result as an ordinary link
}

// Finite sizes whose sums leave the range of numbers give no result at all.
TEST_F(RecalculateTest, ResultBeyondTheRangeOfNumbersIsNotCalculated) {
    const std::pair<const char*, void (*)(CChainCalc&)> cases[] = {
        {"tolerance",
         [](CChainCalc& c) {
             c.links.Find("A2")->upperDev = 1e308;
             c.links.Find("A2")->lowerDev = -1e308;
         }},
        {"nominal",
         [](CChainCalc& c) {
             // Two decreasing links of explicit nominals: their sum overflows.
             c.links.Find("A2")->nominal = 1.7e308;
             c.links.Find("A3")->nominal = 1.7e308;
         }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        CChainCalc huge;
        for (const char* key : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "Z"}) {
            huge.links.FindOrCreate(key) = *calc.links.Find(key);
        }
        huge.closingKey = "Z";
        change(huge);
        prompts.messages.clear();
        huge.Recalculate(0);
        EXPECT_EQ(huge.calculated, 0);
        EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kResultOutOfRange});
    }
}

}  // namespace
}  // namespace dimchain
