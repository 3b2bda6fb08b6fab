// From the lines the library writes to a new text override, and back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/nimbor_api.h"
#include "library_rules.h"
#include "nimbor/model/dim_text.h"
#include "tests/support/comma_locale.h"

namespace nimbor::model {
namespace {

using testing::LibraryRewrite;
using testing::WrittenValues;

constexpr int kLibraryDeviations = kTextDeviations | kTextDeviationsAlt;

DimTextLines Lines(int flags, const std::vector<std::string>& texts) {
    DimTextLines out;
    out.flags = flags;
    for (const std::string& t : texts) {
        out.lines.push_back(TextLine{TextItem{0, t, 0}});
    }
    return out;
}

DimTextSource Source(std::optional<std::string> text, double measurement = 20.0) {
    DimTextSource source;
    source.text = std::move(text);
    source.measurement = measurement;
    source.decimals = 2;
    return source;
}

struct WriteCase {
    std::optional<std::string> oldText;
    WrittenValues values;
    std::string text;
};

// The library rewrites the lines the host gave it; the new text keeps the drawing's own parts
// (a leading %%c, separators, the stack's size) and must read back as the same lines.
TEST(DimTextWrite, LibraryValuesGoIntoTheOldTextsShape) {
    const WriteCase cases[] = {
        {"<>H7\\S+0,021^ 0;", {-20.0, "H7", 0.021, 0.0}, "20H7\\S+0.021^ 0.000;"},
        {std::nullopt, {-20.0, "", 0.021, -0.013}, "20\\S+0.021^ -0.013;"},
        {"%%c<>\\~h11", {97.66, "h11", 0.0, -0.22}, "%%c97.66\\~h11\\S0.000^ -0.220;"},
        {"31.83%%p0.1", {31.83, "", 0.1, -0.1}, "31.83%%p0.100"},
        {"31.83%%p0.1", {31.83, "", 0.1, -0.05}, "31.83\\S+0.100^ -0.050;"},
        {"<>{\\H0.7x;\\S+0.1^ 0;}", {12.5, "", 0.05, 0.01}, "12.5{\\H0.7x;\\S+0.050^ +0.010;}"},
        {"<> \\S+0.1^ 0; mm", {-12.5, "f7", -0.016, -0.034}, "12.5f7 \\S-0.016^ -0.034; mm"},
        {"(18)", {18.0, "", 0.1, 0.0}, "(18\\S+0.100^ 0.000;)"},
        {"\\A1;<>\\S0^ -0.05;", {75.0, "", 0.0, -0.05}, "\\A1;75\\S0.000^ -0.050;"},
        {"<>\\Pnote", {20.0, "H7", 0.021, 0.0}, "20H7\\S+0.021^ 0.000;\\Pnote"},
        {"<>H7", {0.0001234, "", 0.0, 0.0}, "0\\S0.000^ 0.000;"},
        {"2x%%c<>", {20.0, "H7", 0.021, 0.0}, "2x%%c20H7\\S+0.021^ 0.000;"},
        {"<>", {1e7, "", 0.0, 0.0}, "1e+07\\S0.000^ 0.000;"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.oldText.value_or("(absent)"));
        const DimTextSource old = Source(c.oldText);
        const DimTextLines oldLines = TextToLines(old);
        ASSERT_TRUE(oldLines.asLines);
        const DimTextLines written = LibraryRewrite(oldLines, c.values);
        const DimTextWrite write = LinesToText(written, old);
        ASSERT_TRUE(write.ok);
        EXPECT_EQ(write.text, c.text);
        EXPECT_FALSE(write.toleranceOff);
        EXPECT_EQ(write.display, c.text);  // no measured value left in it
        // The mark of the library's deviations lies outside the text, which shows nothing extra.
        EXPECT_TRUE(write.libraryDeviations);
        EXPECT_EQ(write.text.find("{}"), std::string::npos);

        DimTextSource reread = old;
        reread.text = write.text;
        reread.libraryDeviations = write.libraryDeviations;
        EXPECT_EQ(TextToLines(reread), written);
        // Without the mark the same text reads as deviations found in a drawing.
        reread.libraryDeviations = false;
        EXPECT_EQ(TextToLines(reread).flags & kTextDeviationsAlt, 0);
    }
}

TEST(DimTextWrite, TheDeviationsLinesOfTheExampleReadBackAsWritten) {
    const DimTextSource old = Source("<>H7\\S+0,021^ 0;");
    const DimTextLines written =
        Lines(kTextToleranceField | kLibraryDeviations, {"20", "H7", "0.021", "0.000"});
    EXPECT_EQ(LibraryRewrite(TextToLines(old), {-20.0, "H7", 0.021, 0.0}), written);
    const DimTextWrite write = LinesToText(written, old);
    ASSERT_TRUE(write.ok);
    DimTextSource reread = old;
    reread.text = write.text;
    reread.libraryDeviations = write.libraryDeviations;
    const testing::ReadValues read = testing::LibraryRead(TextToLines(reread));
    EXPECT_EQ(read.nominal, 20.0);
    EXPECT_EQ(read.field, "H7");
    EXPECT_EQ(read.upper, 0.021);
    EXPECT_EQ(read.lower, 0.0);
}

TEST(DimTextWrite, StyleToleranceIsSwitchedOffOnceTheTextHoldsTheDeviations) {
    DimTextSource old = Source("<>");
    old.toleranceOn = true;
    old.tolerancePlus = 0.021;
    old.toleranceDecimals = 3;
    const DimTextLines oldLines = TextToLines(old);
    ASSERT_EQ(oldLines.flags, kTextAutoNominal | kTextDeviations);
    const DimTextLines written = LibraryRewrite(oldLines, {-20.0, "H7", 0.021, 0.0});
    const DimTextWrite write = LinesToText(written, old);
    ASSERT_TRUE(write.ok);
    EXPECT_EQ(write.text, "20H7\\S+0.021^ 0.000;");
    EXPECT_TRUE(write.toleranceOff);

    // Left on, the style would add its deviations a second time.
    DimTextSource stillOn = old;
    stillOn.text = write.text;
    EXPECT_FALSE(TextToLines(stillOn).asLines);
}

struct HostWriteCase {
    std::optional<std::string> oldText;
    DimTextLines lines;
    std::string text;
    std::string display;
};

// Lines that do not come from the library's rewrite: deviations as found in drawings keep their
// signs and carry no mark; a measured value stays <>.
TEST(DimTextWrite, OtherLinesAreWrittenAsTheyRead) {
    const HostWriteCase cases[] = {
        {"<>", Lines(kTextAutoNominal, {}), "", "20.00"},
        {"<>", Lines(kTextNoNominal, {}), " ", ""},
        {"<>", Lines(kTextLeading | kTextAutoNominal, {"%%c"}), "%%c<>", "%%c20.00"},
        {"<>", Lines(kTextAutoNominal | kTextDeviations, {"+0.2", "0"}), "<>\\S+0.2^ 0;",
         "20.00\\S+0.2^ 0;"},
        {"<>", Lines(kTextAutoNominal | kTextDeviations, {"+0.1", "-0.1"}), "<>%%p0.1",
         "20.00%%p0.1"},
        {"<>\\~h11", Lines(kTextAutoNominal | kTextToleranceField, {"h9"}), "<>\\~h9",
         "20.00\\~h9"},
        {"<>", Lines(kTextLeading | kTextNoNominal, {"L"}), "L", "L"},
        {"<>", Lines(kTextAutoNominal | kTextTrailing1 | kTextTrailing2, {"", "note"}), "<>\\Pnote",
         "20.00\\Pnote"},
    };
    for (const HostWriteCase& c : cases) {
        SCOPED_TRACE(c.text);
        const DimTextSource old = Source(c.oldText);
        const DimTextWrite write = LinesToText(c.lines, old);
        ASSERT_TRUE(write.ok);
        EXPECT_EQ(write.text, c.text);
        EXPECT_EQ(write.display, c.display);
        EXPECT_FALSE(write.libraryDeviations);
        DimTextSource reread = old;
        reread.text = write.text;
        EXPECT_EQ(TextToLines(reread), c.lines);
    }
}

// Lines that cannot be written so that they read back the same are refused, not written wrong.
TEST(DimTextWrite, LinesThatWouldReadBackDifferentlyAreRefused) {
    DimTextLines notLines;
    notLines.asLines = false;
    const DimTextLines cases[] = {
        notLines,
        Lines(kTextToleranceField | kLibraryDeviations, {"20", "H7", "0.021"}),  // one missing
        Lines(0, {"20", "extra"}),
        Lines(kTextAutoNominal | kTextNoNominal, {}),
        Lines(0x2, {"20"}),                // a bit of no known meaning
        Lines(kTextLeading, {"1", "20"}),  // reads as 120
        Lines(kTextLeading | kLibraryDeviations, {"8n", "0", "0.021", "0.000"}),  // 8 with n0
        Lines(kTextToleranceField, {"20", "abc"}),  // not a tolerance field
        Lines(kTextToleranceField, {"20", "H7H"}),
        Lines(kLibraryDeviations, {"20", "0.1;", "0"}),  // ends the stack early
        Lines(kLibraryDeviations, {"20", "0.1^2", "0"}),
        Lines(kTextLeading | kTextAutoNominal, {""}),  // an empty leading line
    };
    const DimTextSource old = Source("<>");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(LinesToText(cases[i], old).ok);
    }
    // The same shapes with sound texts are written, so the refusals above are about the texts.
    EXPECT_TRUE(LinesToText(Lines(kTextLeading, {"M", "20"}), old).ok);
    EXPECT_TRUE(LinesToText(Lines(kTextToleranceField, {"20", "H7"}), old).ok);
    EXPECT_TRUE(LinesToText(Lines(kLibraryDeviations, {"20", "0.1", "0"}), old).ok);
}

TEST(DimTextWrite, SeveralItemsOfALineAreJoined) {
    DimTextLines lines = Lines(kTextLeading | kTextAutoNominal, {});
    lines.lines.push_back(TextLine{TextItem{0, "%%c", 0}, TextItem{0, "\\~", 0}});
    const DimTextWrite write = LinesToText(lines, Source("<>"));
    ASSERT_TRUE(write.ok);
    EXPECT_EQ(write.text, "%%c\\~<>");
}

struct MeasurementCase {
    double value;
    int decimals;
    double scale;
    char separator;
    bool suppressZeros;
    std::string shown;
};

void ExpectMeasurementsShownAsTheStyleSays() {
    const MeasurementCase cases[] = {
        {38.3, 2, 1.0, '.', false, "38.30"},
        {38.3, 2, 1.0, '.', true, "38.3"},
        {38.0, 2, 1.0, '.', true, "38"},
        {97.66, 4, 1.0, ',', false, "97,6600"},
        {17.99772411567029, 0, 1.0, '.', false, "18"},
        {10.0, 1, 2.5, '.', false, "25.0"},
        {-0.0001, 2, 1.0, '.', false, "0.00"},
        {0.0, 3, 1.0, '.', true, "0"},
    };
    for (const MeasurementCase& c : cases) {
        SCOPED_TRACE(c.shown);
        DimTextSource source;
        source.measurement = c.value;
        source.decimals = c.decimals;
        source.linearScale = c.scale;
        source.decimalSeparator = c.separator;
        source.suppressTrailingZeros = c.suppressZeros;
        EXPECT_EQ(FormatMeasurement(source), c.shown);
    }
}

TEST(DimTextMeasurement, FormattedAsTheStyleShowsIt) {
    ExpectMeasurementsShownAsTheStyleSays();
}

// The toolkit sets the user's locale for the whole process; a Russian one has a decimal comma,
// which must not reach a drawing whose style says point (nor the other way round).
TEST(DimTextMeasurement, TheProcessLocaleChangesNoSeparator) {
    const dimchain::testing::CommaLocale comma;
    if (!comma.Supported()) {
        GTEST_SKIP() << "no ru_RU.UTF-8 locale on this machine";
    }
    ExpectMeasurementsShownAsTheStyleSays();
}

TEST(DimTextMeasurement, DisplayReplacesOnlyThePlaceholder) {
    DimTextSource source;
    source.measurement = 70.0;
    source.decimals = 1;
    EXPECT_EQ(DisplayText("%%c<>\\~h11", source), "%%c70.0\\~h11");
    EXPECT_EQ(DisplayText("", source), "70.0");
    EXPECT_EQ(DisplayText(" ", source), "");
    EXPECT_EQ(DisplayText("\\S<^>;16", source), "\\S<^>;16");
}

}  // namespace
}  // namespace nimbor::model
