// Writing link values into dimension texts, read back from the host's model of the drawing.
#include "host/write_back.h"

#include <gtest/gtest.h>

#include "common/tune_settings.h"
#include "host/calc_settings.h"
#include "host/dimension_reader.h"
#include "tests/host/drawing_fixture.h"

namespace dimchain {
namespace {

// The flags say which lines a text has, and the lines themselves carry no label, so flags and
// lines must agree in number and order. With kAuto | kField | kDev the lines are "H7", "+0,021",
// "0": the nominal is measured and takes no line, while the deviations take two.
constexpr int kLead = nimbor::kTextLeading, kAuto = nimbor::kTextAutoNominal,
              kNoNominal = nimbor::kTextNoNominal, kField = nimbor::kTextToleranceField,
              kDev = nimbor::kTextDeviations, kDevAlt = nimbor::kTextDeviationsAlt,
              kTrail1 = nimbor::kTextTrailing1, kTrail2 = nimbor::kTextTrailing2;

// Joins the items of each line, so that a comparison does not depend on how a line is split into
// items.
std::vector<std::string> TextsOf(const nimbor::model::DimTextLines& text) {
    std::vector<std::string> texts;
    for (const auto& line : text.lines) {
        std::string joined;
        for (const auto& item : line) {
            joined += item.text;
        }
        texts.push_back(joined);
    }
    return texts;
}

// A dimension text before and after a link with this quality is written into it.
struct RewriteCase {
    const char* what;
    int oldFlags;
    std::vector<std::string> oldLines;
    std::string quality;
    int newFlags;
    std::vector<std::string> newLines;
};

class WriteBackTest : public testing::DrawingTest {
protected:
    // Builds by hand just the values that get written, so a test can choose them freely without
    // picking or calculating a chain.
    CChainLink ViewOf(int ref, double nominal, const std::string& quality, double up, double low) {
        CChainLink view;
        view.hostRef = ref;
        view.nominal = nominal;
        view.quality = quality;
        view.upperDev = up;
        view.lowerDev = low;
        return view;
    }
};

TEST_F(WriteBackTest, KeptLinesAndNewFlags) {
    // In every row the nominal ends up written out, so kAuto and kNoNominal disappear, and kDev
    // comes back together with kDevAlt. kField follows the link's quality, not the old text.
    // Leading and trailing lines keep their place around the rewritten middle.
    const std::vector<RewriteCase> cases = {
        {"measured nominal with field",
         kAuto | kField | kDev,
         {"H7", "+0,021", "0"},
         "H7",
         kField | kDev | kDevAlt,
         {"20", "H7", "0.021", "0.000"}},
        {"field dropped when the link has none",
         kField | kDev,
         {"20", "H7", "+0,021", "0"},
         "",
         kDev | kDevAlt,
         {"20", "0.021", "0.000"}},
        {"leading and second trailing line survive",
         kLead | kField | kTrail1 | kTrail2,
         {"%%c", "20", "H7", "first", "second"},
         "H7",
         kLead | kField | kDev | kDevAlt | kTrail1 | kTrail2,
         {"%%c", "20", "H7", "0.021", "0.000", "first", "second"}},
        {"only a second trailing line",
         kAuto | kTrail2,
         {"(ref)"},
         "",
         kTrail2 | kDev | kDevAlt,
         {"20", "0.021", "0.000", "(ref)"}},
        {"no nominal before",
         kNoNominal | kDev | kTrail1,
         {"+0,1", "-0,1", "x"},
         "",
         kDev | kDevAlt | kTrail1,
         {"20", "0.021", "0.000", "x"}},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int ref = AddDimension(0, 20, 10, Lines(c.oldFlags, c.oldLines));
        // The nominal is passed as -20.0 but expected as "20": the sign does not reach the text.
        WriteLinkToDimension(nullptr, ViewOf(ref, -20.0, c.quality, 0.021, 0.0));
        EXPECT_EQ(TextOf(ref).flags, c.newFlags);
        EXPECT_EQ(TextsOf(TextOf(ref)), c.newLines);
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(WriteBackTest, NumberTextsFollowTheSettingsFormat) {
    struct NumberCase {
        int decimals;
        double nominal, upper, lower;
        std::vector<std::string> lines;
    };
    // The nominal is rounded to the decimals, then written without padding and with six
    // significant digits: 99.999 at 2 decimals gives "100", 0.0001234 at 3 gives "0", and
    // -1234567.891 gives "1.23457e+06". Deviations keep all their decimals and their sign, so
    // -0.0004 at 3 decimals becomes "-0.000".
    const std::vector<NumberCase> cases = {
        {3, 12.5, 0.0125, -0.013, {"12.5", "0.013", "-0.013"}},
        {3, 0.0001234, 0.0, -0.0004, {"0", "0.000", "-0.000"}},
        {5, -1234567.891, 0.1, 0.0, {"1.23457e+06", "0.10000", "0.00000"}},
        {2, 99.999, 0.005, -0.005, {"100", "0.01", "-0.01"}},
    };
    for (const NumberCase& c : cases) {
        TuneSettings()._csRound = c.decimals;
        TuneSettings().UpdateDerived();
        const int ref = AddDimension(0, 20, 10, Lines(kAuto, {}));
        WriteLinkToDimension(nullptr, ViewOf(ref, c.nominal, "", c.upper, c.lower));
        EXPECT_EQ(TextsOf(TextOf(ref)), c.lines) << c.nominal;
    }
}

TEST_F(WriteBackTest, SegmentsAndTextsNotHeldAsLinesAreNotWritten) {
    const int segment = AddSegment(0, 0, 10, 0);
    WriteLinkToDimension(nullptr, ViewOf(segment, 10, "", 0.1, 0));
    nimbor::model::DimTextLines opaque;
    opaque.asLines = false;
    const int dim = AddDimension(0, 20, 10, opaque);
    // Clears what the setup changed, so that IsModified at the end speaks for the write that
    // follows.
    drawing->MarkSaved();
    WriteLinkToDimension(nullptr, ViewOf(dim, 20, "H7", 0.021, 0));
    EXPECT_FALSE(TextOf(dim).asLines);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(drawing->IsModified());
}

// The closing link is z = a - b = 30 - 20 = 10. Its largest value is 30.1 - 19.9 = 10.2 and its
// smallest 30 - 20 = 10, hence +0.2 / 0. The H12 that z had before gives way to the calculated
// deviations, so its text ends up without a field line.
TEST_F(WriteBackTest, ComputedClosingLinkReachesItsDimensionAndReadsBack) {
    const int a = AddDimension(0, 30, 20, Lines(kAuto | kDev, {"+0,1", "0"}));
    const int b = AddDimension(10, 30, 10, Lines(kAuto | kDev, {"0", "-0,1"}));
    const int z = AddDimension(0, 10, 10, Lines(kAuto | kField, {"H12"}));
    Pick({a, b});
    Pick({z}, 1);
    ShowMessages(calc.Recalculate(CalcOptionsOf(TuneSettings(), 0)));
    ASSERT_EQ(calc.calculated, 1);
    CChainLink view;
    calc.GetLinkView(calc.closingKey, view);
    WriteLinkToDimension(nullptr, view);
    EXPECT_EQ(TextsOf(TextOf(z)), (std::vector<std::string>{"10", "0.200", "0.000"}));

    // A fresh link that knows only the object shows that the written text alone is enough to get
    // the values back.
    CChainLink back;
    back.hostRef = z;
    ReadObjectIntoLink(nullptr, back);
    EXPECT_EQ(back.nominal, 10.0);
    EXPECT_EQ(back.upperDev, 0.2);
    EXPECT_EQ(back.lowerDev, 0.0);
    EXPECT_TRUE(back.quality.empty());
}

// "<>H7/g6" gives the field "H7/g6", which the host's tables do not hold: the link's deviations
// 0/0 are no values, and the dimension keeps what it says.
TEST_F(WriteBackTest, ALinkWhoseFieldTheHostCannotResolveLeavesItsDimensionAsItWas) {
    const int fit = AddDimension(0, 20, 10, Lines(kAuto | kField, {"H7/g6"}));
    // The counterpart with a field the host does know: it goes through the same loop and is
    // rewritten, so the untouched text of the other is due to its field.
    const int known = AddDimension(20, 45, 10, Lines(kAuto | kField, {"H7"}));
    drawing->MarkSaved();
    Pick({fit, known});
    for (const int ref : {fit, known}) {
        CChainLink view;
        // Views are fetched by key, so the key is first searched for by the object its link refers
        // to.
        for (const std::string& key : calc.links.Keys()) {
            if (calc.links.Find(key)->hostRef == ref) {
                calc.GetLinkView(key, view);
            }
        }
        WriteLinkToDimension(nullptr, view);
    }
    EXPECT_TRUE(LinkOf(fit).fieldUnresolved);
    EXPECT_EQ(TextsOf(TextOf(fit)), std::vector<std::string>{"H7/g6"});
    // With kAuto still set, the nominal also remains the measured one instead of a written number.
    EXPECT_EQ(TextOf(fit).flags, kAuto | kField);
    EXPECT_EQ(TextsOf(TextOf(known)), (std::vector<std::string>{"25", "H7", "0.021", "0.000"}));
    EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
}  // namespace dimchain
