// `nimbor fit FIELD SIZE`: output format, locale independence and errors.
#include "nimbor/fits/fit_command.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/comma_locale.h"

namespace nimbor::fits {
namespace {

struct FitOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

FitOutcome RunFit(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    FitOutcome run;
    run.status = RunFitCommand(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

struct PrintCase {
    const char* field;
    const char* size;
    const char* printed;
};

class FitPrints : public testing::TestWithParam<PrintCase> {};

TEST_P(FitPrints, UpperThenLowerAsPercentG) {
    const PrintCase& c = GetParam();
    const FitOutcome run = RunFit({c.field, c.size});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.printed);
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Iso286, FitPrints,
    testing::Values(PrintCase{"H7", "25", "0.021 0\n"}, PrintCase{"h7", "25", "0 -0.021\n"},
                    PrintCase{"js6", "25", "0.0065 -0.0065\n"},
                    PrintCase{"Js01", "2", "0.00015 -0.00015\n"},
                    PrintCase{"K4", "5", "0.0005 -0.0035\n"}, PrintCase{"H18", "3000", "33 0\n"},
                    PrintCase{"u7", "3100", "3.41 3.2\n"}, PrintCase{"H7", "0", "0.01 0\n"},
                    PrintCase{"H7", "2.5e1", "0.021 0\n"}, PrintCase{"H7", "30.0", "0.021 0\n"}));

TEST(FitCommand, PrintsAPointUnderALocaleWithADecimalComma) {
    FitOutcome run;
    {
        const dimchain::testing::CommaLocale comma;
        if (!comma.Supported()) {
            GTEST_SKIP() << "no Russian locale is installed";
        }
        run = RunFit({"H7", "12.5"});
    }
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "0.018 0\n");
}

struct ErrorCase {
    std::vector<std::string> args;
    const char* message;
};

class FitRejects : public testing::TestWithParam<ErrorCase> {};

TEST_P(FitRejects, WithOneRussianLineAndStatus1) {
    const FitOutcome run = RunFit(GetParam().args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(GetParam().message) + "\n");
}

const char kUsage[] = "Использование: nimbor fit ПОЛЕ РАЗМЕР (например: nimbor fit H7 25)";

INSTANTIATE_TEST_SUITE_P(
    Iso286, FitRejects,
    testing::Values(ErrorCase{{}, kUsage}, ErrorCase{{"H7"}, kUsage},
                    ErrorCase{{"H7", "25", "1"}, kUsage},
                    ErrorCase{{"Q5", "10"}, "Неизвестное поле допуска: Q5"},
                    ErrorCase{{"H7 ", "10"}, "Неизвестное поле допуска: H7 "},
                    ErrorCase{{"Q5", "abc"}, "Неизвестное поле допуска: Q5"},
                    ErrorCase{{"H7", "abc"}, "Размер не является числом: abc"},
                    ErrorCase{{"H7", ""}, "Размер не является числом: "},
                    ErrorCase{{"H7", "10mm"}, "Размер не является числом: 10mm"},
                    ErrorCase{{"H7", "12,5"}, "Размер не является числом: 12,5"},
                    ErrorCase{{"H7", " 10"}, "Размер не является числом:  10"},
                    ErrorCase{{"H7", "-1"}, "Размер вне диапазона от 0 до 3150 мм: -1"},
                    ErrorCase{{"H7", "3150.5"}, "Размер вне диапазона от 0 до 3150 мм: 3150.5"},
                    ErrorCase{{"H7", "nan"}, "Размер вне диапазона от 0 до 3150 мм: nan"},
                    ErrorCase{{"H7", "inf"}, "Размер вне диапазона от 0 до 3150 мм: inf"},
                    ErrorCase{{"t6", "10"}, "Поле допуска t6 не определено для размера 10"},
                    ErrorCase{{"J01", "10"}, "Поле допуска J01 не определено для размера 10"}));

}  // namespace
}  // namespace nimbor::fits
