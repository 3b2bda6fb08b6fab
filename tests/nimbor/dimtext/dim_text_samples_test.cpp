// Every dimension text of the sample drawings: read into lines, rewritten by the library's rule,
// written back, and read again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/nimbor_api.h"
#include "library_rules.h"
#include "nimbor/model/dim_text.h"
#include "sample_texts.h"

namespace nimbor::model {
namespace {

using testing::LibraryRead;
using testing::LibraryRewrite;
using testing::WrittenValues;

const std::vector<std::string> kSamples = {
    "qcad-example01.dxf",          "qcad-30x30mm.dxf",   "dxflib-dimension.dxf",
    "librecad-dim_sample.dxf",     "ezdxf-uncommon.dxf", "ezdxf-duplicate_handles.dxf",
    "ezdxf-dimension_in_block.dxf"};

std::vector<DimTextSource> SampleSources() {
    std::vector<DimTextSource> sources;
    for (const std::string& name : kSamples) {
        for (const auto& dimension :
             testing::ReadSampleDimensions(std::string(DIMCHAIN_SAMPLES_DIR) + "/" + name)) {
            DimTextSource source;
            source.text = dimension.text;
            source.measurement = dimension.measurement;
            sources.push_back(source);
        }
    }
    return sources;
}

TEST(DimTextSamples, EveryTextIsLinesAndSurvivesTheLibrarysRewrite) {
    const std::vector<DimTextSource> sources = SampleSources();
    ASSERT_GE(sources.size(), 50u);  // the scan found the drawings' dimensions
    const WrittenValues variants[] = {{-20.0, "H7", 0.021, 0.0},
                                      {12.5, "", 0.1, -0.1},
                                      {97.66, "js6", 0.0065, -0.0065},
                                      {0.5, "h11", 0.0, -0.06}};
    for (const DimTextSource& source : sources) {
        SCOPED_TRACE(source.text.value_or("(absent)"));
        const DimTextLines lines = TextToLines(source);
        ASSERT_TRUE(lines.asLines);
        for (const WrittenValues& values : variants) {
            const DimTextLines written = LibraryRewrite(lines, values);
            const DimTextWrite write = LinesToText(written, source);
            ASSERT_TRUE(write.ok);
            DimTextSource reread = source;
            reread.text = write.text;
            reread.libraryDeviations = write.libraryDeviations;  // as the file keeps it
            const DimTextLines back = TextToLines(reread);
            EXPECT_EQ(back, written);
            const testing::ReadValues read = LibraryRead(back);
            EXPECT_EQ(read.field, values.field);
            EXPECT_NEAR(read.nominal.value_or(-1.0), std::abs(values.nominal), 1e-9);
            EXPECT_NEAR(read.upper.value_or(99.0), values.upper, 5e-4);
            EXPECT_NEAR(read.lower.value_or(99.0), values.lower, 5e-4);
        }
    }
}

// The texts of qcad-example01.dxf, one by one, with what the library reads from them.
TEST(DimTextSamples, QcadExampleTextsGiveTheirValues) {
    struct Expected {
        std::string text;
        int flags;
        double nominal;  // -1: the measured value
        std::string field;
    };
    const Expected expected[] = {
        {"%%c<>", kTextLeading | kTextAutoNominal, -1, ""},
        {"(18)", kTextLeading | kTextTrailing1, 18, ""},
        {"16", 0, 16, ""},
        {"%%c<>\\~h11", kTextLeading | kTextAutoNominal | kTextToleranceField, -1, "h11"},
        {"1.5x45%%d", kTextTrailing1, 1.5, ""},
        {"%%c73.64", kTextLeading, 73.64, ""},
        {"\\A1;<>\\S+0.2^ 0;", kTextLeading | kTextAutoNominal | kTextDeviations, -1, ""},
        {"31.83%%p0.1", kTextDeviations, 31.83, ""},
        {"<>\\~P9", kTextAutoNominal | kTextToleranceField, -1, "P9"},
        {"\\A1;<>\\S0^ -0.05;", kTextLeading | kTextAutoNominal | kTextDeviations, -1, ""},
    };
    std::vector<std::string> found;
    for (const auto& d :
         testing::ReadSampleDimensions(std::string(DIMCHAIN_SAMPLES_DIR) + "/qcad-example01.dxf")) {
        if (d.text && !d.text->empty()) {
            found.push_back(*d.text);
        }
    }
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(found[i]);
        EXPECT_EQ(found[i], expected[i].text);
        DimTextSource source;
        source.text = found[i];
        const DimTextLines lines = TextToLines(source);
        ASSERT_TRUE(lines.asLines);
        EXPECT_EQ(lines.flags, expected[i].flags);
        const testing::ReadValues read = LibraryRead(lines);
        EXPECT_EQ(read.nominal.value_or(-1), expected[i].nominal);
        EXPECT_EQ(read.field, expected[i].field);
    }
}

// Shapes of text the library can meet, all combined: whatever it writes into them reads back
// as written.
TEST(DimTextRoundTrip, EveryCombinationOfKeptPartsReadsBackAsWritten) {
    const std::vector<std::string> leadings = {"",  "%%c",   "\\A1;",        "M",
                                               "(", "2x%%c", "\xE2\x8C\x80", "{\\H2;"};
    const std::vector<std::string> fields = {"", "H7", "js6", "h11", "CD8", "H7/g6"};
    const std::vector<std::string> shapes = {"", "\\S+0.1^ 0;", "{\\H0.7x;\\S+0.1^ 0;}", "%%p0.1",
                                             " \\S+0.1^ 0;"};
    const std::vector<std::string> trailings = {"", ")", " mm", "\\Pnote", "x\\Py", "}"};
    const WrittenValues values[] = {{-20.0, "H7", 0.021, 0.0},
                                    {31.83, "", 0.1, -0.1},
                                    {1e-3, "g6", -0.007, -0.02},
                                    {2500, "", 0.0, 0.0}};
    for (const std::string& leading : leadings) {
        for (const std::string& field : fields) {
            for (const std::string& shape : shapes) {
                for (const std::string& trailing : trailings) {
                    DimTextSource old;
                    old.text = leading + "<>" + field + shape + trailing;
                    SCOPED_TRACE(*old.text);
                    const DimTextLines lines = TextToLines(old);
                    ASSERT_TRUE(lines.asLines);
                    for (const WrittenValues& v : values) {
                        const DimTextLines written = LibraryRewrite(lines, v);
                        const DimTextWrite write = LinesToText(written, old);
                        ASSERT_TRUE(write.ok);
                        DimTextSource reread = old;
                        reread.text = write.text;
                        reread.libraryDeviations = write.libraryDeviations;
                        ASSERT_EQ(TextToLines(reread), written) << write.text;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace nimbor::model
