/*
 * Checks the tolerance unit of a size, the choice of a grade from a number of units, and the
 * splitting of letters from a field name, each with a table of hand-worked cases.
 */
#include "analysis/tolerance_units.h"

#include <gtest/gtest.h>

namespace dimchain::analysis {
namespace {

// The units by hand: i = 0.45·∛D + 0.001·D to 500 mm (1..3: D = 1.732, 0.54; 3..6: D = 4.243,
// 0.73; 400..500: D = 447.2, 3.89), I = 0.004·D + 2.1 above (630..800: D = 709.9, 4.94;
// 2500..3150: D = 2806.2, 13.32).
TEST(ToleranceUnit, IsTheUnitOfTheSizesMainRange) {
    struct Case {
        double nominal;
        double units;
    };
    // The upper end belongs to its range: 3 still gives 0.54 and 3.01 already 0.73, and 500 still
    // uses the first formula.
    const Case cases[] = {{1.75, 0.54}, {3, 0.54},   {3.01, 0.73}, {40, 1.56},  {59, 1.86},
                          {100, 2.17},  {208, 2.89}, {500, 3.89},  {800, 4.94}, {3150, 13.32}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ToleranceUnitUm(c.nominal), c.units, 0.006) << c.nominal;
    }
}

TEST(GradeAtMost, IsTheGradeNearestBelowTheUnits) {
    struct Case {
        double units;
        int grade;
    };
    // 0 stands for no grade, below the 7 units of IT5; above, the result stops at 18.
    const Case cases[] = {{6.9, 0}, {7, 5}, {71.6, 10}, {99.9, 10}, {100, 11}, {1e6, 18}};
    for (const Case& c : cases) {
        EXPECT_EQ(GradeAtMost(c.units), c.grade) << c.units;
    }
}

TEST(FieldLetters, AreThoseOfOneFieldOnly) {
    struct Case {
        const char* field;
        const char* letters;
    };
    // Case is kept, and one or two letters must be followed by a number.
    const Case cases[] = {{"h14", "h"}, {"JS9", "JS"}, {"js12", "js"}, {"H7/g6", ""},
                          {"", ""},     {"h", ""},     {"12", ""},     {"abc7", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(FieldLetters(c.field), c.letters) << c.field;
    }
}

}  // namespace
}  // namespace dimchain::analysis
