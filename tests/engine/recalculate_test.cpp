#include <gtest/gtest.h>

#include <ctime>
#include <functional>

#include "base/platform.h"
#include "engine/chain_calc.h"
#include "engine/messages.h"
#include "tests/engine/field_table.h"
#include "tests/support/chain_builder.h"

namespace dimchain {
namespace {

using testing::AddDimensionLink;
using testing::FieldTable;

// The options of the default settings: maximum/minimum, t = 3 and the normal distribution for the
// probabilistic method, ends meeting within 0.0001, three decimals.
CalcOptions DefaultOptions(int silent = 0) {
    CalcOptions options;
    options.method = 0;
    options.riskFactor = 3.0;
    options.lambda2 = 1.0 / 9;
    options.distribution = 9;
    options.spread = 0.0001;
    options.decimals = 3;
    options.silent = silent;
    return options;
}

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
//   Simpson (1/6), t = 2.3: T = 2.3 * sqrt(0.028141 / 6) = 0.1575150,
//                           es = 0.0882575, ei = -0.0692575
//   λ² = 0.2, t = 3:        T = 3 * sqrt(0.028141 * 0.2) = 0.2250640,
//                           es = 0.1220320, ei = -0.1030320
void BuildSteppedPart(CChainCalc& calc) {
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

class RecalculateTest : public ::testing::Test {
protected:
    RecalculateTest() { BuildSteppedPart(calc); }

    CChainLink View(const std::string& key) {
        CChainLink view;
        calc.GetLinkView(key, view);
        return view;
    }

    CChainCalc calc;
};

struct MethodCase {
    const char* what;
    int method;
    double riskFactor, lambda2;
    int distribution, decimals;
    double upper, lower;
    const char* methodText;
    const char* distributionText;
    const char* factorText;
};

TEST_F(RecalculateTest, SevenLinkChainByEveryMethod) {
    const std::vector<MethodCase> cases = {
        {"maximum/minimum", 0, 3.0, 1.0 / 9, 9, 3, 0.175, -0.156, "Максимума/Минимума", "-", "-"},
        {"normal", 1, 3.0, 1.0 / 9, 9, 3, 0.0933764, -0.0743764, "Вероятностный", "Нормальное",
         "3.000"},
        {"Simpson", 1, 3.0, 1.0 / 6, 6, 3, 0.1122272, -0.0932272, "Вероятностный",
         "Распределение Симпсона", "3.000"},
        {"uniform", 1, 3.0, 1.0 / 3, 3, 3, 0.1547782, -0.1357782, "Вероятностный",
         "Равная вероятность", "3.000"},
        {"Simpson, risk 2.1 %", 1, 2.3, 1.0 / 6, 6, 3, 0.0882575, -0.0692575, "Вероятностный",
         "Распределение Симпсона", "2.300"},
        {"hand-edited distribution", 1, 3.0, 0.2, 5, 3, 0.1220320, -0.1030320, "Вероятностный", "?",
         "3.000"},
        {"no distribution, dispersion of the normal one", 1, 3.0, 1.0 / 9, 0, 3, 0.0933764,
         -0.0743764, "Вероятностный", "?", "3.000"},
        {"one decimal", 1, 2.3, 1.0 / 6, 6, 1, 0.0882575, -0.0692575, "Вероятностный",
         "Распределение Симпсона", "2.3"},
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(c.what);
        CalcOptions options = DefaultOptions();
        options.method = c.method;
        options.riskFactor = c.riskFactor;
        options.lambda2 = c.lambda2;
        options.distribution = c.distribution;
        options.decimals = c.decimals;
        const RecalcResult result = calc.Recalculate(options);
        ASSERT_TRUE(result.Calculated()) << ::testing::PrintToString(result.messages);
        EXPECT_TRUE(result.messages.empty());
        EXPECT_TRUE(result.faultKeys.empty());
        EXPECT_EQ(calc.calculated, 1);
        EXPECT_NEAR(result.nominal, 5.0, 1e-9);
        EXPECT_NEAR(result.upperDev, c.upper, 1e-7);
        EXPECT_NEAR(result.lowerDev, c.lower, 1e-7);
        const CChainLink z = View("Z");
        EXPECT_EQ(z.nominal, result.nominal);
        EXPECT_EQ(z.upperDev, result.upperDev);
        EXPECT_EQ(z.lowerDev, result.lowerDev);
        EXPECT_NEAR(z.tolerance, c.upper - c.lower, 1e-7);
        EXPECT_EQ(calc.resultMethod, c.method);
        EXPECT_EQ(calc.methodText, c.methodText);
        EXPECT_EQ(calc.distributionText, c.distributionText);
        EXPECT_EQ(calc.factorText, c.factorText);
    }
    EXPECT_EQ(View("A1").sign, 1);
    for (const char* key : {"A2", "A3", "A4", "A5", "A6", "A7"}) {
        EXPECT_EQ(View(key).sign, -1) << key;
    }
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

    calc.Recalculate(DefaultOptions());
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    ASSERT_TRUE(base::LocalTime(now, today));
    EXPECT_EQ(calc.dateText, FormatCalcDate(today));
}

// A chain that cannot be calculated: how the stepped part is spoiled, how the calculation ends,
// the links at fault and the one message it gives when not silent.
struct FailureCase {
    const char* what;
    std::function<void(CChainCalc&)> spoil;
    RecalcStatus status;
    std::vector<std::string> faultKeys;
    std::string message;
};

// Fields the host cannot resolve on A3 and A6: a fit written on one dimension and a typo.
void GiveUnresolvedFields(CChainCalc& calc) {
    const FieldTable noFields;
    for (const auto& [key, field] : {std::pair{"A3", "H7/g6"}, std::pair{"A6", "H77"}}) {
        CChainLink& link = *calc.links.Find(key);
        link.ClearValues();
        link.ApplyValues(kNotSet, kNotSet, kNotSet, field, 0, noFields, "H14");
    }
}

const std::vector<FailureCase>& FailureCases() {
    static const std::vector<FailureCase> cases = {
        {"gap before the closing link",
         [](CChainCalc& c) {
             c.links.Find("A7")->measureVector = {4.0, 0.0};  // ends at 94
         },
         RecalcStatus::kChainNotClosed,
         {"A7"},
         std::string(msg::kChainNotClosed) + "A7  "},
        {"no closing link",
         [](CChainCalc& c) { c.closingKey.clear(); },
         RecalcStatus::kNoClosingLink,
         {},
         msg::kNoClosingLink},
        {"closing link alone",
         [](CChainCalc& c) {
             for (const char* key : {"A1", "A2", "A3", "A4", "A5", "A6", "A7"}) {
                 c.RemoveLink(key);
             }
         },
         RecalcStatus::kChainNotClosed,
         {},
         msg::kChainNotClosed},
        // B starts where Z starts: the walk names the touching links in store order, then the
        // link it came from.
        {"branch",
         [](CChainCalc& c) { AddDimensionLink(c, "B", 95, 97); },
         RecalcStatus::kChainRedundant,
         {"Z", "B", "A7"},
         std::string(msg::kChainRedundant) + "Z  B  A7  "},
        {"link without deviations",
         [](CChainCalc& c) {
             c.links.Find("A4")->upperDev = kNotSet;
             c.links.Find("A4")->name = "A4 (шаг)";
         },
         RecalcStatus::kDeviationsMissing,
         {"A4"},
         std::string(msg::kDeviationsMissing) + "A4 (шаг)  "},
        // Counted as exact, such links would make the closing tolerance too small.
        {"fields the host cannot resolve",
         GiveUnresolvedFields,
         RecalcStatus::kFieldUnresolved,
         {"A3", "A6"},
         std::string(msg::kFieldUnresolved) + "A3  A6  "},
        // Its object is gone or its file line damaged: the previous closing link must not be
        // calculated in its place.
        {"closing link that cannot take part",
         [](CChainCalc& c) {
             CChainLink& gone = AddDimensionLink(c, "G", 0, 100, 0.1, 0.0);
             gone.name = "Вал";
             gone.valid = 0;
             c.closingKey = "G";
         },
         RecalcStatus::kClosingLinkUnusable,
         {"G"},
         std::string(msg::kClosingLinkUnusable) + "Вал  "},
        // Finite sizes whose sums leave the range of numbers give no result at all.
        {"tolerance beyond the range of numbers",
         [](CChainCalc& c) {
             c.links.Find("A2")->upperDev = 1e308;
             c.links.Find("A2")->lowerDev = -1e308;
         },
         RecalcStatus::kOutOfRange,
         {},
         msg::kResultOutOfRange},
        {"nominal beyond the range of numbers",
         [](CChainCalc& c) {
             // Two decreasing links of explicit nominals: their sum overflows.
             c.links.Find("A2")->nominal = 1.7e308;
             c.links.Find("A3")->nominal = 1.7e308;
         },
         RecalcStatus::kOutOfRange,
         {},
         msg::kResultOutOfRange},
    };
    return cases;
}

TEST(RecalculateFailureTest, NamesTheLinksAtFaultAndSaysSoUnlessSilent) {
    for (const FailureCase& c : FailureCases()) {
        for (int silent : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (silent != 0 ? ", silent" : ""));
            CChainCalc calc;
            BuildSteppedPart(calc);
            c.spoil(calc);
            const RecalcResult result = calc.Recalculate(DefaultOptions(silent));
            EXPECT_EQ(result.status, c.status);
            EXPECT_FALSE(result.Calculated());
            EXPECT_EQ(calc.calculated, 0);
            EXPECT_EQ(result.faultKeys, c.faultKeys);
            EXPECT_TRUE(result.removedKeys.empty());
            const std::vector<std::string> expected =
                silent != 0 ? std::vector<std::string>{} : std::vector<std::string>{c.message};
            EXPECT_EQ(result.messages, expected);
        }
    }
}

TEST_F(RecalculateTest, FailedCalculationKeepsTheLastResultTexts) {
    CalcOptions options = DefaultOptions();
    options.method = 1;
    ASSERT_TRUE(calc.Recalculate(options).Calculated());
    const std::string date = calc.dateText;
    calc.closingKey.clear();
    calc.solver.closingKey.clear();
    const RecalcResult failed = calc.Recalculate(DefaultOptions());
    EXPECT_EQ(failed.status, RecalcStatus::kNoClosingLink);
    EXPECT_EQ(calc.calculated, 0);
    EXPECT_EQ(calc.resultMethod, 1);
    EXPECT_EQ(calc.methodText, "Вероятностный");
    EXPECT_EQ(calc.dateText, date);
}

TEST_F(RecalculateTest, LinksGivenDeviationsAfterAnUnresolvedFieldAreCalculatedAgain) {
    GiveUnresolvedFields(calc);
    ASSERT_EQ(calc.Recalculate(DefaultOptions()).status, RecalcStatus::kFieldUnresolved);
    const FieldTable noFields;
    for (const char* key : {"A3", "A6"}) {
        CChainLink& link = *calc.links.Find(key);
        link.ClearValues();
        link.ApplyValues(kNotSet, 0.021, 0.0, std::string(), 1, noFields, "H14");
        EXPECT_FALSE(link.fieldUnresolved) << key;
    }
    const RecalcResult result = calc.Recalculate(DefaultOptions());
    EXPECT_TRUE(result.Calculated());
    EXPECT_TRUE(result.messages.empty());
}

TEST_F(RecalculateTest, AClosingLinkWithAnUnresolvedFieldIsStillCalculated) {
    CChainLink& closing = *calc.links.Find("Z");
    closing.ClearValues();
    closing.ApplyValues(kNotSet, kNotSet, kNotSet, "H7/g6", 0, FieldTable(), "H14");
    ASSERT_TRUE(closing.fieldUnresolved);
    EXPECT_TRUE(calc.Recalculate(DefaultOptions()).Calculated());
    EXPECT_FALSE(View("Z").fieldUnresolved) << "its deviations are the computed ones";
}

// A dimension that no longer fits the chain's direction is dropped, and said so even by a silent
// calculation: the user would otherwise lose a link without a word.
TEST_F(RecalculateTest, DimensionThatNoLongerFitsIsDroppedAndTheRestCalculated) {
    for (int silent : {0, 1}) {
        SCOPED_TRACE(silent);
        CChainLink& slanted = calc.links.FindOrCreate("S");
        slanted.objectKind = kKindLinearDimension;
        slanted.measureVector = {3, 4};
        slanted.nominal = -5;
        slanted.upperDev = slanted.lowerDev = 0;
        const RecalcResult result = calc.Recalculate(DefaultOptions(silent));
        EXPECT_FALSE(calc.links.Contains("S"));
        EXPECT_EQ(result.removedKeys, std::vector<std::string>{"S"});
        EXPECT_EQ(result.messages, std::vector<std::string>{msg::kDirectionMismatch});
        EXPECT_TRUE(result.Calculated());
    }
}

TEST_F(RecalculateTest, DroppedDimensionIsSaidBeforeTheFailure) {
    calc.links.Find("A7")->measureVector = {4.0, 0.0};
    CChainLink& vertical = calc.links.FindOrCreate("C");  // handed over after A1 fixed the axis
    vertical.objectKind = kKindLinearDimension;
    vertical.measureVector = {0, 10};
    vertical.nominal = -10;
    const RecalcResult result = calc.Recalculate(DefaultOptions());
    EXPECT_EQ(result.status, RecalcStatus::kChainNotClosed);
    EXPECT_EQ(result.messages,
              (std::vector<std::string>{msg::kDirectionMismatch,
                                        std::string(msg::kChainNotClosed) + "A7  "}));
}

TEST_F(RecalculateTest, ClosingLinkThatCannotTakePartLeavesNoOldResult) {
    ASSERT_TRUE(calc.Recalculate(DefaultOptions()).Calculated());
    CChainLink& gone = AddDimensionLink(calc, "G", 0, 100, 0.1, 0.0);
    gone.valid = 0;
    calc.closingKey = "G";
    EXPECT_EQ(calc.Recalculate(DefaultOptions(1)).status, RecalcStatus::kClosingLinkUnusable);
    EXPECT_NE(calc.solver.closingKey, "Z");
    EXPECT_EQ(View("Z").sign, 0);  // the old closing link shows no result as an ordinary link
}

// Ends that lie closer than the spread meet; farther ones leave the chain open.
TEST_F(RecalculateTest, SpreadDecidesWhetherNearlyTouchingEndsMeet) {
    calc.links.Find("A7")->measureVector = {4.99, 0.0};  // ends 0.01 before Z starts
    const std::pair<double, RecalcStatus> cases[] = {
        {0.0001, RecalcStatus::kChainNotClosed},
        {0.02, RecalcStatus::kCalculated},
    };
    for (const auto& [spread, status] : cases) {
        SCOPED_TRACE(spread);
        CalcOptions options = DefaultOptions();
        options.spread = spread;
        EXPECT_EQ(calc.Recalculate(options).status, status);
    }
}

}  // namespace
}  // namespace dimchain
