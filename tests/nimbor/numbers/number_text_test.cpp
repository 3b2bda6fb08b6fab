// The host's numbers are written and read with a point whatever the process locale says, and
// the written forms are exactly those of the "C" locale's printf.
#include "nimbor/numbers/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/comma_locale.h"

namespace nimbor::numbers {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kHuge = std::numeric_limits<double>::max();

// printf in the "C" locale, the form the host's files and listings have always had.
std::string CPrintf(const char* format, int precision, double value) {
    const char* const before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before ? before : "C";
    std::setlocale(LC_NUMERIC, "C");
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    std::setlocale(LC_NUMERIC, saved.c_str());
    return buffer;
}

const std::vector<double>& Values() {
    static const std::vector<double> values = {
        0.0,  -0.0,        0.1,  -0.1,  2.5,     0.125, 1.005, 25.0, 37.5,  -12.75,
        1e-5, 123456789.0, 1e20, 1e300, -1e-300, kTiny, kHuge, kInf, -kInf, kNaN};
    return values;
}

// Every text the module writes, for the locale test to compare.
std::vector<std::string> EveryForm() {
    std::vector<std::string> forms;
    for (double value : Values()) {
        forms.push_back(Shortest(value));
        forms.push_back(General(value));
        for (int decimals : {0, 2, 4, 15}) {
            forms.push_back(Fixed(value, decimals));
        }
    }
    return forms;
}

TEST(NumberTextTest, ShortestReadsBackAsTheSameDouble) {
    for (double value : Values()) {
        if (std::isnan(value)) {
            continue;
        }
        const std::string text = Shortest(value);
        const std::optional<double> back = ReadNumber(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, value) << text;
        EXPECT_EQ(std::signbit(*back), std::signbit(value)) << text;
        EXPECT_EQ(text.find(','), std::string::npos) << text;
    }
}

TEST(NumberTextTest, ShortestForms) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{0.0, "0"},
                          {-0.0, "-0"},
                          {0.1, "0.1"},
                          {25.0, "25"},
                          {-12.75, "-12.75"},
                          {1e300, "1e+300"},
                          {kTiny, "5e-324"},
                          {kInf, "inf"},
                          {-kInf, "-inf"},
                          {kNaN, "nan"},
                          {1.0 / 3, "0.3333333333333333"},
                          {-2.2250738585072014e-308, "-2.2250738585072014e-308"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Shortest(c.value), c.text);
        std::string line = "x=";
        AppendShortest(line, c.value);
        EXPECT_EQ(line, std::string("x=") + c.text);
    }
}

TEST(NumberTextTest, FixedAndGeneralAreThoseOfTheCLocalesPrintf) {
    for (double value : Values()) {
        for (int decimals : {0, 1, 2, 3, 4, 8, 15}) {
            EXPECT_EQ(Fixed(value, decimals), CPrintf("%.*f", decimals, value))
                << value << " with " << decimals;
        }
        for (int precision : {1, 6, 17}) {
            EXPECT_EQ(General(value, precision), CPrintf("%.*g", precision, value))
                << value << " with " << precision;
        }
    }
}

TEST(NumberTextTest, FixedRoundsTheStoredValueAndClampsTheDecimals) {
    EXPECT_EQ(Fixed(2.5, 0), "2");       // a tie goes to the even digit
    EXPECT_EQ(Fixed(1.005, 2), "1.00");  // the stored double lies below 1.005
    EXPECT_EQ(Fixed(-0.0, 2), "-0.00");
    EXPECT_EQ(Fixed(0.5, -3), "0");
    EXPECT_EQ(Fixed(1.0, 1000), "1." + std::string(100, '0'));
    EXPECT_EQ(Fixed(kHuge, 2).size(), 309u + 3u);
    EXPECT_EQ(General(0.0001), "0.0001");
    EXPECT_EQ(General(1e-5), "1e-05");
}

TEST(NumberTextTest, ReadingTakesTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        std::optional<double> number;  // ReadNumber
        std::optional<double> finite;  // ReadFinite
    };
    const Case cases[] = {
        {"1.5", 1.5, 1.5},
        {"-2.25", -2.25, -2.25},
        {"+3", std::nullopt, 3.0},
        {"1e3", 1000.0, 1000.0},
        {".5", 0.5, 0.5},
        {"5.", 5.0, 5.0},
        {"", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"++1", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
        {"inf", kInf, std::nullopt},
        {"-inf", -kInf, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadNumber(c.text), c.number) << '"' << c.text << '"';
        EXPECT_EQ(ReadFinite(c.text), c.finite) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isnan(ReadNumber("nan").value_or(0.0)));
    EXPECT_FALSE(ReadFinite("nan").has_value());
    EXPECT_TRUE(std::signbit(ReadFinite("-0").value_or(1.0)));
}

TEST(NumberTextTest, IntegersInTheRangeOfLongLong) {
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    const Case cases[] = {
        {"42", 42},
        {"+42", 42},
        {"-7", -7},
        {"9223372036854775807", 9223372036854775807LL},
        {"9223372036854775808", std::nullopt},
        {"1.0", std::nullopt},
        {"", std::nullopt},
        {"+-1", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberTextTest, ACommaLocaleInTheProcessChangesNothing) {
    const std::vector<std::string> before = EveryForm();
    const dimchain::testing::CommaLocale comma;
    if (!comma.Supported()) {
        GTEST_SKIP() << "no ru_RU.UTF-8 locale on this machine";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale does not use a decimal comma";
    EXPECT_EQ(EveryForm(), before);
    EXPECT_EQ(ReadFinite("1.5"), 1.5);
    EXPECT_EQ(ReadFinite("1,5"), std::nullopt);
}

}  // namespace
}  // namespace nimbor::numbers
