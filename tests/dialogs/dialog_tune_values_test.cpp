/*
 * Checks the working copy that the settings dialog edits, and the checks on its typed values.
 * StoreTo writes the copy into a settings record and brings the derived members up to date;
 * LoadFrom goes the other way and repairs what the dialog could not show. CheckDecimals and
 * CheckSpread take raw text and return either a value or a message for the user.
 */
#include "ui/logic/dialog_tune_values.h"

#include <gtest/gtest.h>

#include "common/tune_settings.h"

namespace dimchain::ui {
namespace {

TEST(DialogTuneValuesTest, StoreWritesEveryValueAndTheDerivedOnes) {
    CTuneSettings record;
    TuneWorkingValues values;
    values.probabilistic = true;
    values.riskIndex = 5;
    values.distribution = Distribution::kSimpson;
    values.quality = "js6";
    values.decimals = 4;
    values.spread = 0.002;
    // Neighbouring switches differ, so two of them stored in each other's place would fail the
    // checks below.
    values.switches = {true, false, true, false, true};
    values.StoreTo(record);
    EXPECT_EQ(record.nMeth, 1);
    EXPECT_EQ(record.dt, 5);
    // Nothing above sets this member directly: it follows from risk index 5, as the square factor
    // 6 and its reciprocal follow from the Simpson distribution.
    EXPECT_DOUBLE_EQ(record.dFactor, 2.3);
    EXPECT_EQ(record._dSqL, 6);
    EXPECT_DOUBLE_EQ(record.dLambda2, 1.0 / 6.0);
    EXPECT_EQ(record.csQual, "js6");
    EXPECT_EQ(record._csRound, 4);
    // Derived from the four decimals, so it shows that storing also refreshes the format.
    EXPECT_EQ(record.csFormat, "%.4f");
    EXPECT_DOUBLE_EQ(record.dDisp, 0.002);
    EXPECT_EQ(record.bAutoSave, 1);
    EXPECT_EQ(record.bAutoCalc, 0);
    EXPECT_EQ(record.bClosePrompt, 1);
    EXPECT_EQ(record.bMinimize, 0);
    EXPECT_EQ(record.bLightChain, 1);

    // Starts from a fresh object, so the values compared below can have come from the record
    // alone.
    TuneWorkingValues loaded;
    loaded.LoadFrom(record);
    EXPECT_TRUE(loaded.probabilistic);
    EXPECT_EQ(loaded.riskIndex, 5);
    EXPECT_EQ(loaded.distribution, Distribution::kSimpson);
    EXPECT_EQ(loaded.switches, values.switches);
}

TEST(DialogTuneValuesTest, DistributionFromTheSquareFactor) {
    // Just 9 and 6 have a distribution of their own; 3 shares the uniform one with values that
    // match nothing, such as 0 and 7.
    const std::pair<int, Distribution> cases[] = {{9, Distribution::kNormal},
                                                  {6, Distribution::kSimpson},
                                                  {3, Distribution::kUniform},
                                                  {0, Distribution::kUniform},
                                                  {7, Distribution::kUniform}};
    for (const auto& [factor, distribution] : cases) {
        EXPECT_EQ(DistributionOf(factor), distribution) << factor;
    }
}

// A hand-edited file may hold a risk index outside the list; the dialog shows a real entry.
TEST(DialogTuneValuesTest, RiskIndexOutsideTheListIsClamped) {
    CTuneSettings record;
    TuneWorkingValues values;
    // The list runs from 0 to 9: -3 is raised to 0, 42 is lowered to 9, and 4 passes unchanged.
    for (const auto& [dt, shown] : {std::pair{-3, 0}, std::pair{42, 9}, std::pair{4, 4}}) {
        record.dt = dt;
        values.LoadFrom(record);
        EXPECT_EQ(values.riskIndex, shown) << dt;
    }
}

struct RangeCase {
    const char* text;
    bool accepted;
};

TEST(DialogTuneValuesTest, DecimalsLieInTwoToTen) {
    const RangeCase cases[] = {{"2", true},   {"10", true}, {"1", false},
                               {"11", false}, {"", false},  {"x", false}};
    for (const RangeCase& c : cases) {
        const CheckedInt checked = CheckDecimals(c.text);
        EXPECT_EQ(checked.value.has_value(), c.accepted) << c.text;
        // Value and message exclude each other: a refused text must bring a message, an accepted
        // one must leave it empty.
        EXPECT_EQ(checked.message.empty(), c.accepted) << c.text;
    }
}

TEST(DialogTuneValuesTest, SpreadLiesInItsRangeBoundsIncluded) {
    // Both bounds are accepted, the lower one in either notation; 0.0000009 lies just below it and
    // is refused.
    const RangeCase cases[] = {{"0.000001", true},   {"0.1", true},  {"1e-6", true},
                               {"0.0000009", false}, {"0.5", false}, {"0", false},
                               {"-0.01", false},     {"abc", false}};
    for (const RangeCase& c : cases) {
        EXPECT_EQ(CheckSpread(c.text).value.has_value(), c.accepted) << c.text;
    }
    // The bounds appear in their shortest form, hence 1e-06. A text that is no number gets a
    // different message, without the range.
    EXPECT_EQ(CheckSpread("0.5").message, "Введите число от 1e-06 до 0.1.");
    EXPECT_EQ(CheckSpread("abc").message, "Введите число.");
}

}  // namespace
}  // namespace dimchain::ui
