// From a dimension's text override and style to the lines the host presents, and what the
// library reads from them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/nimbor_api.h"
#include "library_rules.h"
#include "nimbor/model/dim_text.h"

namespace nimbor::model {
namespace {

using testing::LibraryRead;

std::vector<std::string> LineTexts(const DimTextLines& lines) {
    std::vector<std::string> texts;
    for (const TextLine& line : lines.lines) {
        EXPECT_EQ(line.size(), 1u);
        for (const TextItem& item : line) {
            EXPECT_EQ(item.kind, 0);
            EXPECT_EQ(item.number, 0);
            texts.push_back(item.text);
        }
    }
    return texts;
}

DimTextSource Source(std::optional<std::string> text) {
    DimTextSource source;
    source.text = std::move(text);
    source.measurement = 20.0;
    return source;
}

struct LinesCase {
    std::optional<std::string> text;
    int flags;
    std::vector<std::string> lines;
};

TEST(DimTextToLines, TextOverridesMapToRolesByFlags) {
    const LinesCase cases[] = {
        {std::nullopt, kTextAutoNominal, {}},
        {"", kTextAutoNominal, {}},
        {"<>", kTextAutoNominal, {}},
        {" ", kTextNoNominal, {}},
        {"16", 0, {"16"}},
        {"12,5", 0, {"12,5"}},
        {"%%c<>", kTextLeading | kTextAutoNominal, {"%%c"}},
        {"\xE2\x8C\x80<>", kTextLeading | kTextAutoNominal, {"\xE2\x8C\x80"}},
        {"%%c73.64", kTextLeading, {"%%c", "73.64"}},
        {"%%c<>\\~h11", kTextLeading | kTextAutoNominal | kTextToleranceField, {"%%c", "h11"}},
        {"<>\\~P9", kTextAutoNominal | kTextToleranceField, {"P9"}},
        {"<> js6", kTextAutoNominal | kTextToleranceField, {"js6"}},
        {"<>H7(+0,021)", kTextAutoNominal | kTextToleranceField, {"H7(+0,021)"}},
        {"%%c<>H7/g6", kTextLeading | kTextAutoNominal | kTextToleranceField, {"%%c", "H7/g6"}},
        {"20H7\\S+0.021^ 0;", kTextToleranceField | kTextDeviations, {"20", "H7", "+0.021", "0"}},
        {"\\A1;<>\\S+0.2^ 0;",
         kTextLeading | kTextAutoNominal | kTextDeviations,
         {"\\A1;", "+0.2", "0"}},
        {"\\A1;<>\\S0^ -0.05;",
         kTextLeading | kTextAutoNominal | kTextDeviations,
         {"\\A1;", "0", "-0.05"}},
        {"<>\\S+0.2^-0.1;", kTextAutoNominal | kTextDeviations, {"+0.2", "-0.1"}},
        {"<>{\\H0.7x;\\S+0.021^ 0;}", kTextAutoNominal | kTextDeviations, {"+0.021", "0"}},
        {"<>\\H0.7x;\\S+0.021^ 0;", kTextAutoNominal | kTextDeviations, {"+0.021", "0"}},
        {"31.83%%p0.1", kTextDeviations, {"31.83", "+0.1", "-0.1"}},
        {"<> %%P0,05", kTextAutoNominal | kTextDeviations, {"+0,05", "-0,05"}},
        {"1.5x45%%d", kTextTrailing1, {"1.5", "x45%%d"}},
        {"M20x1.5", kTextLeading | kTextTrailing1, {"M", "20", "x1.5"}},
        {"(18)", kTextLeading | kTextTrailing1, {"(", "18", ")"}},
        {"2x%%c20H7", kTextLeading | kTextToleranceField, {"2x%%c", "20", "H7"}},
        {"<> mm", kTextAutoNominal | kTextTrailing1, {" mm"}},
        {"<>H7 \\S+0.021^ 0; mm",
         kTextAutoNominal | kTextToleranceField | kTextDeviations | kTextTrailing1,
         {"H7", "+0.021", "0", " mm"}},
        {"<>\\Pnote", kTextAutoNominal | kTextTrailing1 | kTextTrailing2, {"", "note"}},
        {"<>x\\Py\\Pz", kTextAutoNominal | kTextTrailing1 | kTextTrailing2, {"x", "y\\Pz"}},
        {"{\\H2;<>}", kTextLeading | kTextAutoNominal | kTextTrailing1, {"{\\H2;", "}"}},
        {"L", kTextLeading | kTextNoNominal, {"L"}},
        // x45 and H78 are no tolerance fields: they stay in the trailing text.
        {"<>H78", kTextAutoNominal | kTextTrailing1, {"H78"}},
        {"<>I7", kTextAutoNominal | kTextTrailing1, {"I7"}},
        // The deviations the library wrote: the empty group after them, plus signs dropped.
        {"20H7\\S+0.021^ 0.000;{}",
         kTextToleranceField | kTextDeviations | kTextDeviationsAlt,
         {"20", "H7", "0.021", "0.000"}},
        {"20%%p0.100{}", kTextDeviations | kTextDeviationsAlt, {"20", "0.100", "-0.100"}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        const DimTextLines lines = TextToLines(Source(c.text));
        ASSERT_TRUE(lines.asLines);
        EXPECT_EQ(lines.flags, c.flags);
        EXPECT_EQ(LineTexts(lines), c.lines);
    }
}

TEST(DimTextToLines, TextsThatLinesCannotShowFaithfullyAreNotLines) {
    const char* texts[] = {
        "<> <>",                       // two measured values
        "<>\\S1/2;",                   // a fraction that is part of the value
        "1\\S1/2;",                    //
        "<>5",                         // digits run into the measured value
        "5<>",                         //
        "<>,5",                        //
        "<>{\\H0.7x;\\S+0.1^ 0; mm}",  // deviations inside a group with other text
        "\\S+0.1^ 0;",                 // deviations without a value
        "<>\\S+0.1^ 0;\\S+0.2^ 0;",    // two sets of deviations
        "%%c\\S+0.1^ 0;<>",            // deviations before the value
        // Parts left open that would swallow the digits of a value written after them.
        "L\\H0.7",
        "%%",
        "\\U+",
        "\\",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TextToLines(Source(std::string(text))).asLines);
    }
}

TEST(DimTextToLines, StyleLimitsOrTwiceShownDeviationsAreNotLines) {
    DimTextSource limits = Source("<>");
    limits.limitsOn = true;
    EXPECT_FALSE(TextToLines(limits).asLines);

    DimTextSource both = Source("<>\\S+0.1^ 0;");
    both.toleranceOn = true;
    both.tolerancePlus = 0.1;
    EXPECT_FALSE(TextToLines(both).asLines);
}

struct StyleCase {
    std::string text;
    double plus;
    double minus;
    int decimals;
    char separator;
    int flags;
    std::vector<std::string> lines;
};

TEST(DimTextToLines, StyleToleranceBecomesDeviationLinesAsShown) {
    const int autoDev = kTextAutoNominal | kTextDeviations;
    const StyleCase cases[] = {
        {"<>", 0.021, 0.0, 3, '.', autoDev, {"+0.021", "0.000"}},
        {"", 0.1, 0.1, 2, '.', autoDev, {"+0.10", "-0.10"}},
        {"<>", -0.02, 0.05, 3, '.', autoDev, {"-0.020", "-0.050"}},
        {"<>", 0.021, -0.008, 3, ',', autoDev, {"+0,021", "+0,008"}},
        {"<>", 0.00004, 0.0, 3, '.', autoDev, {"0.000", "0.000"}},
        {"%%c<>H7",
         0.025,
         0.0,
         3,
         '.',
         autoDev | kTextLeading | kTextToleranceField,
         {"%%c", "H7", "+0.025", "0.000"}},
        {"20", 0.1, 0.2, 1, '.', kTextDeviations, {"20", "+0.1", "-0.2"}},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.text + " +" + std::to_string(c.plus) + " -" + std::to_string(c.minus));
        DimTextSource source = Source(c.text);
        source.toleranceOn = true;
        source.tolerancePlus = c.plus;
        source.toleranceMinus = c.minus;
        source.toleranceDecimals = c.decimals;
        source.decimalSeparator = c.separator;
        const DimTextLines lines = TextToLines(source);
        ASSERT_TRUE(lines.asLines);
        EXPECT_EQ(lines.flags, c.flags);
        EXPECT_EQ(LineTexts(lines), c.lines);
    }
}

struct ReadCase {
    std::string text;
    std::optional<double> nominal;
    std::string field;
    std::optional<double> upper;
    std::optional<double> lower;
};

// The library reads the lines by their position and the flags; these are the values it ends up
// with for texts found in drawings.
TEST(DimTextToLines, LibraryReadsTheValuesTheTextShows) {
    const std::optional<double> unset;
    const ReadCase cases[] = {
        {"20H7\\S+0,021^ 0;", 20.0, "H7", 0.021, 0.0},
        {"%%c20H7\\S+0,021^ 0;", 20.0, "H7", 0.021, 0.0},
        {"<>H7\\S+0,021^ 0;", unset, "H7", 0.021, 0.0},
        {"<>\\S+0.2^-0.1;", unset, "", 0.2, -0.1},
        {"\\A1;<>\\S0^ -0.05;", unset, "", 0.0, -0.05},
        {"%%c<>\\~h11", unset, "h11", unset, unset},
        {"<>H7(+0,021)", unset, "H7", unset, unset},
        {"31.83%%p0.1", 31.83, "", 0.1, -0.1},
        {"(18)", 18.0, "", unset, unset},
        {"%%c73.64", 73.64, "", unset, unset},
        {"1.5x45%%d", 1.5, "", unset, unset},
        {"2x%%c20H7 mm", 20.0, "H7", unset, unset},
        {"L", unset, "", unset, unset},
        {" ", unset, "", unset, unset},
        {"{\\H2;<>}\\Pnote", unset, "", unset, unset},
        // Plus-minus as the character and as its escape, a typesetting minus in a stack.
        {"<>\xC2\xB1"
         "0.1",
         unset, "", 0.1, -0.1},
        {"<>\\U+00B1"
         "0.1",
         unset, "", 0.1, -0.1},
        {"20h7\\U+00b1"
         "0.01",
         20.0, "h7", 0.01, -0.01},
        {"<>\\S+0.1^ \xE2\x88\x92"
         "0.2;",
         unset, "", 0.1, -0.2},
        {"<>\\S+0.1^ \\U+2212"
         "0.2;",
         unset, "", 0.1, -0.2},
        {"<>\\S\xE2\x88\x92"
         "0.1^ \xE2\x88\x92"
         "0.2;",
         unset, "", -0.1, -0.2},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        const DimTextLines lines = TextToLines(Source(c.text));
        ASSERT_TRUE(lines.asLines);
        const testing::ReadValues read = LibraryRead(lines);
        EXPECT_EQ(read.nominal, c.nominal);
        EXPECT_EQ(read.field, c.field);
        ASSERT_EQ(read.upper.has_value(), c.upper.has_value());
        ASSERT_EQ(read.lower.has_value(), c.lower.has_value());
        if (c.upper) {
            EXPECT_DOUBLE_EQ(*read.upper, *c.upper);
            EXPECT_DOUBLE_EQ(*read.lower, *c.lower);
        }
    }
}

// The roles the library's reading rule gives to line positions, checked on lines as the host
// presents them.
TEST(LibraryReadingRule, RolesMoveWithTheFlags) {
    auto lines = [](int flags, std::vector<std::string> texts) {
        DimTextLines out;
        out.flags = flags;
        for (std::string& t : texts)
            out.lines.push_back(TextLine{TextItem{0, t, 0}});
        return out;
    };
    const testing::ReadValues plain =
        LibraryRead(lines(kTextToleranceField | kTextDeviations, {"20", "H7", "+0,021", "0"}));
    EXPECT_EQ(plain.nominal, 20.0);
    EXPECT_EQ(plain.field, "H7");
    EXPECT_EQ(plain.upper, 0.021);
    EXPECT_EQ(plain.lower, 0.0);

    const testing::ReadValues leading = LibraryRead(lines(
        kTextLeading | kTextToleranceField | kTextDeviations, {"%%c", "20", "H7", "+0,021", "0"}));
    EXPECT_EQ(leading.nominal, 20.0);
    EXPECT_EQ(leading.field, "H7");
    EXPECT_EQ(leading.upper, 0.021);

    const testing::ReadValues deviationsOnly = LibraryRead(lines(kTextDeviations, {"20", "(-0,05)",
                                                                                   "\xC2\xB1"
                                                                                   "0.1"}));
    EXPECT_EQ(deviationsOnly.field, "");
    EXPECT_EQ(deviationsOnly.upper, -0.05);
    EXPECT_EQ(deviationsOnly.lower, 0.0);  // a text that starts with a plus-minus sign is 0
}

}  // namespace
}  // namespace nimbor::model
