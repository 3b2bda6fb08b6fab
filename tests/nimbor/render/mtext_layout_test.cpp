/*
 * Checks how MTEXT contents are broken into rows of positioned runs, and how the %% codes of plain
 * texts are replaced. LayoutMText gets the contents and a nominal text height, and the tests
 * compare each run's text, offset and height in reading order. Stacked parts are runs of their
 * own, so a value with two deviations is expected as three.
 */
#include <gtest/gtest.h>

#include "nimbor/render/mtext_layout.h"
#include "tests/support/comma_locale.h"

namespace nimbor::render {
namespace {

// The expected figures are multiples of the nominal height, which is 2.0 in the test below: an
// offset of 0.6 is compared as 1.2.
struct Shown {
    std::string text;
    double y;       // in text heights
    double height;  // in text heights
};

TEST(MTextLayoutTest, RowsRunsStacksAndSpecials) {
    // "\\H0.5x;" multiplies the current height and "\\H3;" sets it, so at height 2.0 the latter is
    // 1.5 heights. The closing brace brings back the height from before the group.
    const struct {
        const char* what;
        std::string contents;
        std::vector<std::vector<Shown>> rows;
    } cases[] = {
        {"plain", "42.43", {{{"42.43", 0, 1}}}},
        {"tolerance stack after the value",
         "\\A1;75\\S0^ -0.05;",
         {{{"75", 0, 1}, {"0", 0.6, 1}, {"-0.05", -0.6, 1}}}},
        {"paragraphs", "LINE1\\PLINE2", {{{"LINE1", 0, 1}}, {{"LINE2", 0, 1}}}},
        {"specials",
         "%%c35%%p0.1 45%%d",
         {{{"\xC3\x98"
            "35\xC2\xB1"
            "0.1 45\xC2\xB0",
            0, 1}}}},
        {"relative and absolute heights",
         "{\\H0.5x;small}big\\H3;huge",
         {{{"small", 0, 0.5}, {"big", 0, 1}, {"huge", 0, 1.5}}}},
        {"codes dropped, escapes kept",
         "{\\fArial|b1|i0;A}\\~\\\\\\{x\\}\\LB\\l",
         {{{"A", 0, 1}, {" \\{x}B", 0, 1}}}},
        {"fraction stack", "1\\S1/2;", {{{"1", 0, 1}, {"1", 0.4, 0.7}, {"2", -0.4, 0.7}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TextRow> rows = LayoutMText(c.contents, 2.0);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(rows[r].runs.size(), c.rows[r].size());
            // Starts below zero so that a first run at x = 0 passes. Equal positions are allowed
            // because the two parts of a stack begin at the same x.
            double x = -1.0;
            for (size_t i = 0; i < rows[r].runs.size(); ++i) {
                const TextRun& run = rows[r].runs[i];
                EXPECT_EQ(run.text, c.rows[r][i].text);
                EXPECT_DOUBLE_EQ(run.y, c.rows[r][i].y * 2.0);
                EXPECT_DOUBLE_EQ(run.height, c.rows[r][i].height * 2.0);
                EXPECT_GE(run.x, x);  // runs go left to right
                x = run.x;
            }
            EXPECT_GT(rows[r].width, x);
        }
    }
}

// Heights are written with a point; under the user's Russian locale (decimal comma) "0.5x"
// must still halve the height and "2.5" set it.
TEST(MTextLayoutTest, HeightsReadTheSameInACommaLocale) {
    const dimchain::testing::CommaLocale comma;
    if (!comma.Supported()) {
        GTEST_SKIP() << "no ru_RU.UTF-8 locale on this machine";
    }
    const std::vector<TextRow> rows = LayoutMText("{\\H0.5x;a}\\H2.5;b\\Hbad;c", 2.0);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].runs.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[0].runs[0].height, 1.0);
    EXPECT_DOUBLE_EQ(rows[0].runs[1].height, 2.5);
    EXPECT_DOUBLE_EQ(rows[0].runs[2].height, 2.5);  // an unreadable height changes nothing
}

TEST(MTextLayoutTest, TheStackOfATextStartsWhereTheValueEnds) {
    const std::vector<TextRow> rows = LayoutMText("38.3\\S+0.2^ 0;", 2.5);
    ASSERT_EQ(rows.size(), 1u);
    // The runs are the value, the upper part and the lower part, in that order.
    ASSERT_EQ(rows[0].runs.size(), 3u);
    EXPECT_GT(rows[0].runs[1].x, 0.0);
    EXPECT_DOUBLE_EQ(rows[0].runs[1].x, rows[0].runs[2].x);
    EXPECT_EQ(rows[0].runs[1].text, "+0.2");
    EXPECT_EQ(rows[0].runs[2].text, "0");
}

TEST(MTextLayoutTest, SpecialSignsOfPlainTexts) {
    // Codes work in either case, "%%%" gives one percent sign and the underline switch "%%u"
    // vanishes; an unknown code stays as written.
    EXPECT_EQ(WithSpecialSigns("%%C20 %%D %%P %%% %%uA%%u"),
              "\xC3\x98"
              "20 \xC2\xB0 \xC2\xB1 % A");
    EXPECT_EQ(WithSpecialSigns("100%"), "100%");
    EXPECT_EQ(WithSpecialSigns("%%x"), "%%x");
}

}  // namespace
}  // namespace nimbor::render
