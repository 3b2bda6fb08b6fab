// The command line of `dimchain`: what each option sets, and the Russian message that refuses a
// wrong line before anything is opened.
#include <gtest/gtest.h>

#include "cli/calc_command.h"
#include "cli/cli_options.h"
#include "common/tune_settings.h"

namespace dimchain::cli {
namespace {

// The line mixes `--dist=simpson` with options whose value is a separate word, so both spellings
// are covered.
TEST(CliOptionsTest, EveryOptionReachesTheSettingsTheCalculationReads) {
    const ParsedCommandLine parsed =
        ParseCommandLine({"calc", "a.dxf", "b.clc", "--method", "prob", "--dist=simpson", "--risk",
                          "4.6", "--decimals", "5", "--spread", "0.01", "--format", "csv",
                          "--write", "o.dxf", "--save", "o.clc"});
    // Must be an ASSERT: the options are dereferenced right after it, and a refused line has none.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const CliOptions& options = *parsed.options;
    EXPECT_EQ(options.drawingPath, "a.dxf");
    EXPECT_EQ(options.calcPath, "b.clc");
    EXPECT_EQ(options.format, OutputFormat::kCsv);
    EXPECT_EQ(options.writePath, "o.dxf");
    EXPECT_EQ(options.savePath, "o.clc");

    CTuneSettings settings;
    // No settings file can be read from this path, so the user's own choices cannot supply the
    // values checked below.
    settings.Load("/nonexistent-directory/DimChain.cfg");
    ApplyOptions(options, settings);
    EXPECT_EQ(settings.nMeth, 1);
    // The distribution is held as the denominator of λ²: 6 for Simpson's, which gives dLambda2 =
    // 1/6.
    EXPECT_EQ(settings._dSqL, 6);
    EXPECT_DOUBLE_EQ(settings.dLambda2, 1.0 / 6);
    // The risk given as 4.6 % arrives as the coefficient t = 2, the factor the calculation
    // multiplies by.
    EXPECT_DOUBLE_EQ(settings.dFactor, 2.0);
    EXPECT_EQ(settings.Decimals(), 5);
    EXPECT_EQ(settings.Format(0.1), "0.10000");
    EXPECT_DOUBLE_EQ(settings.dDisp, 0.01);
}

TEST(CliOptionsTest, OptionsNotGivenLeaveTheUsersSettings) {
    const ParsedCommandLine parsed = ParseCommandLine({"report", "a.dxf", "b.clc"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->command, Command::kReport);
    CTuneSettings settings;
    settings.nMeth = 1;
    settings._dSqL = 3;
    settings.dt = 2;
    settings._csRound = 4;
    settings.dDisp = 0.002;
    // With no options given, this call must keep every value set above. dFactor is not among those
    // set: 1.4 is what dt = 2 has to yield, so dt is a choice of risk and not the coefficient
    // itself.
    ApplyOptions(*parsed.options, settings);
    EXPECT_EQ(settings.nMeth, 1);
    EXPECT_EQ(settings._dSqL, 3);
    EXPECT_DOUBLE_EQ(settings.dFactor, 1.4);
    EXPECT_EQ(settings.Decimals(), 4);
    EXPECT_DOUBLE_EQ(settings.dDisp, 0.002);
}

TEST(CliOptionsTest, AWrongLineIsRefusedWithItsReason) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Some cases sit on an edge. 999 and 10000001 are the nearest values outside the allowed
    // range, and `1e5` is refused although it equals 100000, since only a plain whole number is
    // taken. `-3` after `--decimals` is read as its value and fails on the range, not as an
    // unknown option. `--method` at the end of the line has no value at all, while `--write=` has
    // an empty one, and the two get different messages. `--required` takes the upper deviation
    // first, so -0.1 followed by 0.1 is the wrong way round.
    const Case cases[] = {
        {{}, "не указана команда (calc, report или analyse)"},
        {{"analyze", "a.dxf", "b.clc"}, "неизвестная команда 'analyze'"},
        {{"calc", "a.dxf"}, "нужны два файла: чертеж (.dxf) и расчет (.clc)"},
        {{"calc", "a.dxf", "b.clc", "c"}, "нужны два файла: чертеж (.dxf) и расчет (.clc)"},
        {{"calc", "a.dxf", "b.clc", "--methode", "prob"}, "неизвестный параметр '--methode'"},
        {{"calc", "a.dxf", "b.clc", "--method"}, "--method: нет значения"},
        {{"calc", "a.dxf", "b.clc", "--method", "minmax"},
         "--method: нужно maxmin или prob, а не 'minmax'"},
        {{"calc", "a.dxf", "b.clc", "--dist", "gauss"},
         "--dist: нужно normal, simpson или uniform, а не 'gauss'"},
        // Only the risks the settings dialog lists.
        {{"calc", "a.dxf", "b.clc", "--risk", "5"},
         "--risk: риск в процентах, один из 32, 23, 16, 9, 4.6, 2.1, 0.94, 0.51, 0.27, 0.1, а не "
         "'5'"},
        // The dialog's ranges and messages.
        {{"calc", "a.dxf", "b.clc", "--decimals", "11"},
         "--decimals: Введите целое число от 2 до 10."},
        {{"calc", "a.dxf", "b.clc", "--decimals", "-3"},
         "--decimals: Введите целое число от 2 до 10."},
        {{"calc", "a.dxf", "b.clc", "--spread", "0.5"}, "--spread: Введите число от 1e-06 до 0.1."},
        {{"calc", "a.dxf", "b.clc", "--spread", "nan"}, "--spread: Введите число."},
        {{"calc", "a.dxf", "b.clc", "--format", "xml"},
         "--format: нужно text, json или csv, а не 'xml'"},
        {{"calc", "a.dxf", "b.clc", "--write="}, "--write: нужно имя файла чертежа"},
        {{"report", "a.dxf", "b.clc", "--format", "json"},
         "--format: отчет выводится только текстом"},
        // The analysis: the simulation page's range and messages, two numbers for the required
        // deviations, and options no other command takes.
        {{"analyse", "a.dxf", "b.clc", "--format", "csv"},
         "--format: анализ выводится текстом или JSON"},
        {{"analyse", "a.dxf", "b.clc", "--assemblies", "999"},
         "--assemblies: Число сборок должно быть целым числом от 1000 до 10000000"},
        {{"analyse", "a.dxf", "b.clc", "--assemblies", "10000001"},
         "--assemblies: Число сборок должно быть целым числом от 1000 до 10000000"},
        {{"analyse", "a.dxf", "b.clc", "--assemblies", "1e5"},
         "--assemblies: Число сборок должно быть целым числом от 1000 до 10000000"},
        {{"analyse", "a.dxf", "b.clc", "--seed", "-1"},
         "--seed: Начальное число должно быть целым неотрицательным числом"},
        {{"analyse", "a.dxf", "b.clc", "--inverse", "grades"},
         "--inverse: нужно grade или equal, а не 'grades'"},
        {{"analyse", "a.dxf", "b.clc", "--required", "0.1"},
         "--required: нужны два значения: ВЕРХНЕЕ НИЖНЕЕ"},
        {{"analyse", "a.dxf", "b.clc", "--required", "0.1", "x"},
         "--required: Отклонения замыкающего звена должны быть числами"},
        {{"analyse", "a.dxf", "b.clc", "--required", "-0.1", "0.1"},
         "--required: верхнее отклонение должно быть больше нижнего"},
        {{"analyse", "a.dxf", "b.clc", "--adjusting="}, "--adjusting: нужно имя звена"},
        {{"calc", "a.dxf", "b.clc", "--seed", "5"}, "--seed: только для команды analyse"},
        {{"report", "a.dxf", "b.clc", "--required", "0.1", "-0.1"},
         "--required: только для команды analyse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        // A parsed line ends in one of three ways: options, a request for help or an error. A
        // refused line must show only the last, or the caller could go on to open the files.
        EXPECT_FALSE(parsed.options);
        EXPECT_FALSE(parsed.help);
        // The whole message is compared, so its wording and the option's name in front of it are
        // part of what the test fixes.
        EXPECT_EQ(parsed.error, c.message);
    }
}

TEST(CliOptionsTest, AnalyseTakesTheWindowsDefaultsOrTheGivenChoices) {
    // The window's defaults are written out as numbers below, so a change to either side has to be
    // made here as well.
    const ParsedCommandLine defaults = ParseCommandLine({"analyse", "a.dxf", "b.clc"});
    ASSERT_TRUE(defaults.options) << defaults.error;
    EXPECT_EQ(defaults.options->command, Command::kAnalyse);
    EXPECT_EQ(defaults.options->simulation.assemblies, 100000);
    EXPECT_EQ(defaults.options->simulation.seed, 1u);
    // The required deviations are optional values, and empty means that none were asked for. Zero
    // could not serve as that mark, because it is a deviation a user may require.
    EXPECT_FALSE(defaults.options->requiredUpper);
    EXPECT_EQ(defaults.options->inverse, analysis::InverseMethod::kOneGrade);
    // An empty name can only mean that the option was not given, since `--adjusting=` is refused.
    EXPECT_EQ(defaults.options->adjusting, "");

    // The two files stand among the options and are told apart by their order alone: the first is
    // the drawing, the second the calculation. `--required` takes two words, so -0.15 must be
    // consumed as its second value and b.clc left as a file.
    const ParsedCommandLine given = ParseCommandLine(
        {"analyse", "--seed=42", "a.dxf", "--assemblies", "2000", "--required", "0.2", "-0.15",
         "b.clc", "--inverse", "equal", "--adjusting", "A3", "--format", "json"});
    ASSERT_TRUE(given.options) << given.error;
    const CliOptions& options = *given.options;
    EXPECT_EQ(options.drawingPath, "a.dxf");
    EXPECT_EQ(options.calcPath, "b.clc");
    EXPECT_EQ(options.simulation.assemblies, 2000);
    EXPECT_EQ(options.simulation.seed, 42u);
    // The deviations are kept as the text that was typed, so they are compared with strings here
    // and not with numbers.
    EXPECT_EQ(options.requiredUpper, "0.2");
    EXPECT_EQ(options.requiredLower, "-0.15");
    EXPECT_EQ(options.inverse, analysis::InverseMethod::kEqualTolerances);
    EXPECT_EQ(options.adjusting, "A3");
    EXPECT_EQ(options.format, OutputFormat::kJson);
}

TEST(CliOptionsTest, HelpIsAskedForAnywhereOnTheLine) {
    // Two of these lines would be refused without the help option: one has no command and one
    // lacks its files. Help therefore has to win over those checks.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"calc", "--help"}, {"report", "a.dxf", "b.clc", "--help"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_TRUE(ParseCommandLine(args).help);
    }
}

}  // namespace
}  // namespace dimchain::cli
