/*
 * Checks how one chain link turns into a line of text and back. A line holds name, nominal,
 * quality, upper and lower deviation, parted by commas, and "#" stands for a value that is not
 * fixed. ParseLinkLine is run over a table of well-formed, sloppy and damaged lines,
 * FormatLinkLine is compared with exact text, and a last test passes the output of one to the
 * other.
 */
#include "files/link_line.h"

#include <gtest/gtest.h>

#include "engine/chain_link.h"

namespace dimchain {
namespace {

// For a row with ok false only the name is compared; its numbers, quality and mask are not looked
// at.
struct ParseCase {
    const char* what;
    std::string line;
    bool ok;
    std::string name;
    double nominal;
    std::string quality;
    double upper;
    double lower;
    uint32_t mask;
};

TEST(LinkLineTest, ParsesWrittenAndHandWrittenLines) {
    const double unset = kNotSet;
    // A number is read up to the first character that does not fit: "12.5mm" gives 12.5, "+0.1e1x"
    // gives 1.0, and "0x1p3" stops at the x and gives 0. With no digits the value is 0, and the
    // field still counts as fixed, since only "#" leaves its bit clear. The two ends of the range
    // differ: 1e-400 becomes 0 and is accepted, while 1e999 damages the line.
    const std::vector<ParseCase> cases = {
        {"values from the drawing", "A1, #, #, #, #", true, "A1", unset, "", unset, unset, 0},
        {"field fixed", "A2, #, H7, #, #", true, "A2", unset, "H7", unset, unset, kFixedQuality},
        {"numbers fixed", "A3, 25.000000, #, 0.100000, -0.021000", true, "A3", 25.0, "", 0.1,
         -0.021, kFixedNominal | kFixedUpperDev | kFixedLowerDev},
        {"no blanks after commas", "A4,-20.5,js6,#,#", true, "A4", -20.5, "js6", unset, unset,
         kFixedNominal | kFixedQuality},
        {"blanks and tabs around fields", "  A5 \t,\t# ,  h7\t, # ,#  \r", true, "A5", unset, "h7",
         unset, unset, kFixedQuality},
        {"empty nominal is a fixed zero", "A6,, #, #, #", true, "A6", 0.0, "", unset, unset,
         kFixedNominal},
        {"sixth field ignored", "A7, #, #, #, #, extra, more", true, "A7", unset, "", unset, unset,
         0},
        {"# as the name", "#, #, #, #, #", true, "#", unset, "", unset, unset, 0},
        {"numbers read as far as they go", "A8, 12.5mm, #, +0.1e1x, -", true, "A8", 12.5, "", 1.0,
         0.0, kFixedNominal | kFixedUpperDev | kFixedLowerDev},
        {"no numbers at all read as zero", "A9, abc, #, 0x1p3, -", true, "A9", 0.0, "", 0.0, 0.0,
         kFixedNominal | kFixedUpperDev | kFixedLowerDev},
        {"too small is zero", "A9, 1e-400, #, #, #", true, "A9", 0.0, "", unset, unset,
         kFixedNominal},
        {"infinity is damaged", "B1, inf, #, #, #", false, "B1", unset, "", unset, unset, 0},
        {"not a number is damaged", "B2, #, #, NaN, #", false, "B2", unset, "", unset, unset, 0},
        {"overflow is damaged", "B3, #, #, #, -1e999", false, "B3", unset, "", unset, unset, 0},
        {"a hundred thousand digits are damaged", "B4, " + std::string(100000, '7') + ", #, #, #",
         false, "B4", unset, "", unset, unset, 0},
        {"fifth field may be empty", "A10, #, #, #,", true, "A10", unset, "", unset, 0.0,
         kFixedLowerDev},
        {"three fields", "A11, #, #", false, "A11", unset, "", unset, unset, 0},
        {"four fields", "A12, 1, 2, 3", false, "A12", 1.0, "2", 3.0, unset,
         kFixedNominal | kFixedQuality | kFixedUpperDev},
        {"empty line", "", false, "", unset, "", unset, unset, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        CChainLink link;
        link.name = "";
        // Set beforehand to show that parsing leaves it alone, whether the line is good or
        // damaged.
        link.hostRef = 4;
        link.nominal = 99;  // cleared first
        EXPECT_EQ(ParseLinkLine(c.line, link), c.ok);
        EXPECT_EQ(link.hostRef, 4);
        // The name of a damaged line still tells the user which link it was.
        EXPECT_EQ(link.name, c.name);
        if (!c.ok) {
            continue;
        }
        // Compared exactly, so the parser has to return the same double as the literal in the
        // table, for example for 0.1.
        EXPECT_EQ(link.nominal, c.nominal);
        EXPECT_EQ(link.quality, c.quality);
        EXPECT_EQ(link.upperDev, c.upper);
        EXPECT_EQ(link.lowerDev, c.lower);
        EXPECT_EQ(link.fixedMask, c.mask);
    }
}

TEST(LinkLineTest, FormatsOnlyFixedValuesWithSixDecimals) {
    CChainLink link;
    link.name = "A2";
    link.nominal = 25.0;
    link.quality = "H7";
    link.upperDev = 0.021;
    link.lowerDev = -0.021;
    // All four values are set but none is marked fixed, so none of them is written.
    EXPECT_EQ(FormatLinkLine(link), "A2, #, #, #, #");
    link.fixedMask = kFixedNominal | kFixedLowerDev;
    EXPECT_EQ(FormatLinkLine(link), "A2, 25.000000, #, #, -0.021000");
    // The values are the same as before and only the marks have changed: each bit decides about
    // its own field.
    link.fixedMask = kFixedQuality | kFixedUpperDev;
    EXPECT_EQ(FormatLinkLine(link), "A2, #, H7, 0.021000, #");
    // The fraction .125 is exact in binary, so the six decimals involve no rounding.
    link.nominal = -1234567.125;
    link.fixedMask = kFixedNominal;
    EXPECT_EQ(FormatLinkLine(link), "A2, -1234567.125000, #, #, #");
}

TEST(LinkLineTest, WrittenLinesReadBackTheSame) {
    CChainLink link;
    link.name = "Звено 1";
    // The numbers need no more than six decimals. A seventh would be lost in the text, and the
    // exact comparisons below would fail.
    link.nominal = 12.345678;
    link.quality = "js6";
    link.upperDev = 0.0125;
    link.lowerDev = -0.0005;
    link.fixedMask = kFixedNominal | kFixedQuality | kFixedUpperDev | kFixedLowerDev;
    CChainLink back;
    ASSERT_TRUE(ParseLinkLine(FormatLinkLine(link), back));
    EXPECT_EQ(back.name, link.name);
    EXPECT_EQ(back.nominal, 12.345678);
    EXPECT_EQ(back.quality, "js6");
    EXPECT_EQ(back.upperDev, 0.0125);
    EXPECT_EQ(back.lowerDev, -0.0005);
    EXPECT_EQ(back.fixedMask, link.fixedMask);
}

}  // namespace
}  // namespace dimchain
