#include "report/text_search.h"

#include <gtest/gtest.h>

namespace dimchain::report {
namespace {

struct FindCase {
    const char* name;
    const char32_t* text;
    const char32_t* needle;
    size_t selectionStart;
    size_t selectionEnd;
    FindOptions options;
    std::optional<size_t> found;  // start of the match
};

class FindTextCases : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTextCases, FollowDirectionWordAndCase) {
    const FindCase& c = GetParam();
    const std::optional<TextRange> range =
        FindText(c.text, c.needle, c.selectionStart, c.selectionEnd, c.options);
    ASSERT_EQ(range.has_value(), c.found.has_value());
    if (range) {
        EXPECT_EQ(range->start, *c.found);
        EXPECT_EQ(range->length, std::u32string(c.needle).size());
    }
}

constexpr FindOptions kDown{true, false, false};
constexpr FindOptions kUp{false, false, false};
constexpr FindOptions kDownWord{true, true, false};
constexpr FindOptions kUpWord{false, true, false};
constexpr FindOptions kDownCase{true, false, true};

// "A1 A12 A1 a1": matches of "A1" start at 0, 3 (inside A12), 7 and, without case, 10.
constexpr const char32_t* kLinks = U"A1 A12 A1 a1";

INSTANTIATE_TEST_SUITE_P(
    Report, FindTextCases,
    ::testing::Values(FindCase{"DownFromTheCaret", kLinks, U"A1", 1, 1, kDown, 3},
                      FindCase{"DownAfterTheSelectedMatch", kLinks, U"A1", 3, 5, kDown, 7},
                      FindCase{"DownWrapsToTheTop", kLinks, U"A12", 4, 4, kDown, 3},
                      FindCase{"UpFromTheSelectedMatch", kLinks, U"A1", 7, 9, kUp, 3},
                      FindCase{"UpFromTheCaret", kLinks, U"A1", 12, 12, kUp, 10},
                      FindCase{"UpWrapsToTheBottom", kLinks, U"A1", 0, 2, kUp, 10},
                      FindCase{"WholeWordSkipsTheLongerName", kLinks, U"A1", 1, 1, kDownWord, 7},
                      FindCase{"WholeWordUpSkipsTheLongerName", kLinks, U"A1", 7, 9, kUpWord, 0},
                      FindCase{"WholeWordNowhere", kLinks, U"A", 0, 0, kDownWord, std::nullopt},
                      FindCase{"MatchCaseSkipsLowerCase", kLinks, U"a1", 0, 0, kDownCase, 10},
                      FindCase{"CyrillicWithoutCase", U"Метод расчета:\tВЕРОЯТНОСТНЫЙ",
                               U"вероятностный", 0, 0, kDown, 15},
                      FindCase{"CyrillicLettersMakeWords", U"Номинальный Номинал", U"номинал", 0, 0,
                               kDownWord, 12},
                      FindCase{"YoFolds", U"Ёмкость", U"ёмкость", 0, 0, kDown, 0},
                      FindCase{"NotThere", kLinks, U"B", 0, 0, kDown, std::nullopt},
                      FindCase{"EmptyNeedle", kLinks, U"", 0, 0, kDown, std::nullopt},
                      FindCase{"SelectionBeyondTheTextWraps", kLinks, U"a1", 40, 50, kDown, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnTabStops, FallOnEveryEighthCell) {
    // 8 pixels a cell at 96 pixels per inch: 64 pixels are 2/3 inch, 169.33 tenths of a mm.
    EXPECT_EQ(ColumnTabStops(8, 96, 8, 3), (std::vector<int>{169, 339, 508}));
    // Stops are placed one by one, so that rounding does not add up along a line.
    const std::vector<int> many = ColumnTabStops(7.8, 96, 8, 40);
    ASSERT_EQ(many.size(), 40u);
    EXPECT_EQ(many.back(), 6604);  // 40 * 8 * 7.8 px = 2496 px = 26 in
    EXPECT_TRUE(ColumnTabStops(0, 96, 8, 3).empty());
    EXPECT_TRUE(ColumnTabStops(8, 0, 8, 3).empty());
}

}  // namespace
}  // namespace dimchain::report
