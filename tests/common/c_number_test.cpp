/*
 * Checks how a number is read from the start of a text, using tables of texts and expected
 * results. Text without a number reads as 0; nothing comes back only when the value is not finite
 * or out of range, and ParseLeadingDouble turns that into 0 as well.
 */
#include "common/c_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace dimchain {
namespace {

struct DoubleCase {
    std::string text;
    std::optional<double> value;  // nothing: not finite or too large
};

TEST(CNumberTest, ReadsTheLeadingNumberAndRefusesWhatHasNoFiniteValue) {
    // Reading is decimal and stops at the first character that does not fit: 0x1p3 gives the 0
    // before the x, and 1e gives 1. 1e-400 underflows to 0, while 2e308 exceeds the largest
    // double, about 1.8e308.
    const DoubleCase cases[] = {
        {"25", 25.0},
        {"  -0.021", -0.021},
        {"+.5e1x", 5.0},
        {"12.5mm", 12.5},
        {"1e", 1.0},
        {"", 0.0},
        {"abc", 0.0},
        {"0x1p3", 0.0},
        {"-", 0.0},
        {"1e308", 1e308},
        {"1e-400", 0.0},
        {"0." + std::string(500, '0') + "1", 0.0},
        {"inf", std::nullopt},
        {"-Infinity", std::nullopt},
        {"NaN", std::nullopt},
        {" nan(1)", std::nullopt},
        {"1e999", std::nullopt},
        {"-1e309", std::nullopt},
        {"2e308", std::nullopt},
        {std::string(100000, '9'), std::nullopt},
        {"0.0001e99999999999999999999", std::nullopt},
        {std::string(400, '0') + "1", 1.0},
    };
    for (const DoubleCase& c : cases) {
        // One text has 100000 digits, so the trace shows just the first 40 characters.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(ReadLeadingDouble(c.text), c.value);
        EXPECT_EQ(ParseLeadingDouble(c.text), c.value.value_or(0.0));
    }
}

TEST(CNumberTest, ReadsTheLeadingIntegerWithinItsRange) {
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int.
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"7", 7},
        {" -12abc", -12},
        {"+3", 3},
        {"", 0},
        {"x1", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},
        {"-99999999999", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ReadLeadingInt(text), value) << text;
    }
}

}  // namespace
}  // namespace dimchain
