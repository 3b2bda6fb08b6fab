/*
 * Pins down how dialog text becomes a number and back, comparing results with literals; an empty
 * optional means the text was refused.
 */
#include "ui/logic/dialog_numbers.h"

#include <gtest/gtest.h>

namespace dimchain::ui {
namespace {

struct DoubleCase {
    const char* text;
    std::optional<double> value;
};

TEST(DialogNumbersTest, DoubleTakesTheWholeTextOrNothing) {
    // Spaces around a number are dropped, but a trailing unit or a decimal comma refuses the whole
    // text. 1e999 is past the range of a double and gives nothing rather than infinity.
    const DoubleCase cases[] = {
        {"0.0001", 0.0001},      {"  25 ", 25.0},       {"-0.5", -0.5},
        {"+1e-6", 1e-6},         {".5", 0.5},           {"", std::nullopt},
        {"25mm", std::nullopt},  {"inf", std::nullopt}, {"nan", std::nullopt},
        {"1e999", std::nullopt}, {"0,5", std::nullopt}, {"-", std::nullopt},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(ParseDialogDouble(c.text), c.value) << c.text;
    }
}

TEST(DialogNumbersTest, UnsignedRefusesSignsFractionsAndOverflow) {
    EXPECT_EQ(ParseDialogUnsigned(" 10 "), 10);
    EXPECT_EQ(ParseDialogUnsigned("+3"), 3);
    EXPECT_EQ(ParseDialogUnsigned("-3"), std::nullopt);
    EXPECT_EQ(ParseDialogUnsigned("3.0"), std::nullopt);
    EXPECT_EQ(ParseDialogUnsigned(""), std::nullopt);
    // Too large even for 32 unsigned bits, whose maximum is 4294967295.
    EXPECT_EQ(ParseDialogUnsigned("99999999999"), std::nullopt);
}

TEST(DialogNumbersTest, DoublesShowInTheirShortestForm) {
    EXPECT_EQ(FormatDialogDouble(0.0001), "0.0001");
    // The exponent form wins by length: five characters against eight for 0.000001.
    EXPECT_EQ(FormatDialogDouble(0.000001), "1e-06");
    EXPECT_EQ(FormatDialogDouble(0.1), "0.1");
    EXPECT_EQ(FormatDialogDouble(12.5), "12.5");
}

}  // namespace
}  // namespace dimchain::ui
