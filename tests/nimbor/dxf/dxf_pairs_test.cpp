// The compact store of a file's pairs against a plain reading of the same bytes: every pair's
// bounds, value, line end and code, on hand-made edge cases and on the shared samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dxf_test_support.h"
#include "nimbor/dxf/dxf_lexer.h"
#include "nimbor/dxf/dxf_text.h"
#include "tests/support/file_bytes.h"

namespace nimbor::dxf {
namespace {

using namespace std::string_literals;

// A pair as a plain reading of the lines gives it, written apart from the reader: lines end at
// LF, a CR before the LF belongs to the line end, the first pair starts at the file's start.
struct PlainPair {
    uint32_t begin = 0;
    uint32_t value_begin = 0;
    uint32_t end = 0;
    int code = 0;
    uint8_t value_eol = 0;
};

struct PlainReading {
    std::vector<PlainPair> pairs;
    bool has_eof = false;
    uint32_t tail_begin = 0;
};

struct PlainLine {
    size_t begin = 0;
    size_t content_end = 0;
    size_t end = 0;
};

PlainLine PlainLineAt(const std::string& bytes, size_t begin) {
    PlainLine line{begin, bytes.size(), bytes.size()};
    const size_t newline = bytes.find('\n', begin);
    if (newline != std::string::npos) {
        line.end = newline + 1;
        line.content_end = newline > begin && bytes[newline - 1] == '\r' ? newline - 1 : newline;
    }
    return line;
}

std::string Content(const std::string& bytes, const PlainLine& line) {
    return bytes.substr(line.begin, line.content_end - line.begin);
}

PlainReading ReadPlainly(const std::string& bytes) {
    PlainReading reading;
    size_t position = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (position < bytes.size()) {
        const PlainLine code_line = PlainLineAt(bytes, position);
        const std::string code_text(TrimBlanks(Content(bytes, code_line)));
        if (code_line.end == bytes.size() && code_text.empty()) {
            break;
        }
        const PlainLine value_line = PlainLineAt(bytes, code_line.end);
        PlainPair pair;
        pair.begin = reading.pairs.empty() ? 0 : static_cast<uint32_t>(position);
        pair.value_begin = static_cast<uint32_t>(value_line.begin);
        pair.end = static_cast<uint32_t>(value_line.end);
        pair.code = std::stoi(code_text);
        pair.value_eol = static_cast<uint8_t>(value_line.end - value_line.content_end);
        reading.pairs.push_back(pair);
        position = value_line.end;
        if (pair.code == 0 && TrimBlanks(Content(bytes, value_line)) == "EOF") {
            reading.has_eof = true;
            break;
        }
    }
    reading.tail_begin = static_cast<uint32_t>(position);
    return reading;
}

void ExpectPairsOfPlainReading(const LexResult& lex, const std::string& bytes) {
    const PlainReading plain = ReadPlainly(bytes);
    EXPECT_EQ(lex.has_eof, plain.has_eof);
    EXPECT_EQ(lex.tail_begin, plain.tail_begin);
    ASSERT_EQ(lex.pairs.size(), plain.pairs.size());
    for (size_t i = 0; i < plain.pairs.size(); ++i) {
        const PlainPair& want = plain.pairs[i];
        const Pair got = lex.pairs.At(i, bytes);
        SCOPED_TRACE("pair " + std::to_string(i));
        EXPECT_EQ(got.begin, want.begin);
        EXPECT_EQ(got.value_begin, want.value_begin);
        EXPECT_EQ(got.end, want.end);
        EXPECT_EQ(got.code, want.code);
        EXPECT_EQ(got.value_eol, want.value_eol);
        EXPECT_EQ(got.store, 0);
        EXPECT_EQ(lex.pairs.Code(i), want.code);
        EXPECT_EQ(lex.pairs.Begin(i), want.begin);
        EXPECT_EQ(lex.pairs.End(i), want.end);
        EXPECT_EQ(lex.pairs.Value(i, bytes),
                  bytes.substr(want.value_begin, want.end - want.value_eol - want.value_begin));
    }
}

void ExpectSameAsPlainReading(const std::string& bytes, size_t bytes_per_stretch) {
    const LexResult lex = SplitIntoPairs(bytes, bytes_per_stretch);
    ASSERT_EQ(lex.error, "");
    ExpectPairsOfPlainReading(lex, bytes);
}

// Stretch sizes that cut even a small file into one to eight stretches read at once, so that
// the cuts fall in many places: on code lines, value lines and inside line ends.
std::vector<size_t> StretchSizes(const std::string& bytes) {
    std::vector<size_t> sizes{kBytesPerStretch};
    for (size_t count = 2; count <= 8; ++count) {
        sizes.push_back(std::max<size_t>(bytes.size() / count, 1));
    }
    return sizes;
}

void ExpectSameAsPlainReading(const std::string& bytes) {
    for (size_t stretch : StretchSizes(bytes)) {
        SCOPED_TRACE("stretches of " + std::to_string(stretch) + " bytes");
        ExpectSameAsPlainReading(bytes, stretch);
    }
}

struct PairsCase {
    const char* name;
    std::string bytes;
};

std::string Drawing(const std::string& eol) {
    std::string out;
    for (const char* line : {"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", " 10", "1.5",
                             "  0", "ENDSEC", "  0", "EOF"}) {
        out += std::string(line) + eol;
    }
    return out;
}

const std::string kEntitiesHead = "  0\nSECTION\n  2\nENTITIES\n";
const std::string kEntitiesEnd = "  0\nENDSEC\n  0\nEOF\n";

std::vector<PairsCase> EdgeCases() {
    const std::string binary_value = [] {
        std::string value;
        for (int b = 1; b < 256; ++b) {
            if (b != '\n') {
                value += static_cast<char>(b);
            }
        }
        return value;
    }();
    // Values of every length up to past the reader's short-line reach, at every offset of a
    // line feed within eight bytes, with both line ends.
    const std::string every_length = [] {
        std::string text = kEntitiesHead + "  0\nTEXT\n";
        for (size_t length = 0; length < 80; ++length) {
            text += "  1\n" + std::string(length, 'a' + length % 26) +
                    (length % 3 == 0 ? "\r\n" : "\n");
        }
        return text + kEntitiesEnd;
    }();
    return {
        {"EveryLineLength", every_length},
        {"LineFeeds", Drawing("\n")},
        {"WindowsLineEnds", Drawing("\r\n")},
        {"MixedLineEnds",
         "  0\r\nSECTION\n  2\r\nENTITIES\n  0\nLINE\r\n  0\nENDSEC\r\n  0\nEOF\n"},
        {"LastLineWithoutLineEnd", kEntitiesHead + "  0\nENDSEC\n  0\nEOF"},
        {"LastValueWithoutLineEndAndNoEof", kEntitiesHead + "  0\nENDSEC"},
        {"LastValueEndingInCarriageReturn", kEntitiesHead + "  0\nENDSEC\n  1\nvalue\r"},
        {"EmptyValues", kEntitiesHead + "  0\nTEXT\n  1\n\n  1\r\n\r\n  3\n\n" + kEntitiesEnd},
        {"LoneCarriageReturns",
         kEntitiesHead + "  0\nTEXT\n  1\na\rb\n  1\n\r\r\n  1\n\r\n  1\n\r\rx\r\n" + kEntitiesEnd},
        {"ByteOrderMark", "\xEF\xBB\xBF" + Drawing("\r\n")},
        {"LongValue",
         kEntitiesHead + "  0\nMTEXT\n  1\n" + std::string(100000, 'x') + "\n" + kEntitiesEnd},
        {"LongCodeLine", kEntitiesHead + std::string(300, ' ') + "0\nTEXT\n" +
                             std::string(70000, ' ') + "1\r\ntext\r\n" + kEntitiesEnd},
        {"BinaryLookingBytes", kEntitiesHead + "  0\nTEXT\n  1\n" + binary_value + "\n1004\n" +
                                   binary_value + "\r\n" + kEntitiesEnd},
        {"CodesAtTheirLimits",
         kEntitiesHead + "  0\nTEXT\n32767\na\n-32768\nb\n+5\nc\n  1071  \nd\n" + kEntitiesEnd},
        {"BytesAfterEof", Drawing("\n") + "junk\n\0\0\xFF tail"s},
        {"BlankLastLine", kEntitiesHead + "  0\nENDSEC\n   "},
        {"EofWithBlanks", kEntitiesHead + "  0\nENDSEC\n  0\n  EOF  \r\nrest"},
    };
}

class PairsEdgeCaseTest : public ::testing::TestWithParam<PairsCase> {};

TEST_P(PairsEdgeCaseTest, StoreGivesEveryPairAsThePlainReading) {
    ExpectSameAsPlainReading(GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, PairsEdgeCaseTest, ::testing::ValuesIn(EdgeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class PairsSampleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PairsSampleTest, StoreGivesEveryPairAsThePlainReading) {
    const std::string bytes =
        dimchain::testing::ReadFileBytes(std::string(DIMCHAIN_SAMPLES_DIR) + "/" + GetParam());
    ASSERT_FALSE(bytes.empty());
    ExpectSameAsPlainReading(bytes);
}

INSTANTIATE_TEST_SUITE_P(Samples, PairsSampleTest,
                         ::testing::Values("qcad-example01.dxf", "qcad-30x30mm.dxf",
                                           "dxflib-dimension.dxf", "librecad-dim_sample.dxf",
                                           "ezdxf-uncommon.dxf", "ezdxf-duplicate_handles.dxf",
                                           "ezdxf-dimension_in_block.dxf"));

// A record changed and one left as read, in files of every line-end form: the unchanged one is
// saved as its bytes, the changed one with the new value in the file's line ends.
struct SaveCase {
    const char* name;
    std::string eol;
    bool final_line_end;
};

class PairsSaveTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(PairsSaveTest, ChangedAndUnchangedRecordsSaveAsTheyShould) {
    const std::string& eol = GetParam().eol;
    auto file = [&](const std::string& first_value) {
        std::string out;
        for (const std::string& line :
             {std::string("  0"), std::string("SECTION"), std::string("  2"),
              std::string("ENTITIES"), std::string("  0"), std::string("TEXT"), std::string("  5"),
              std::string("A1"), std::string("  1"), first_value, std::string("  0"),
              std::string("TEXT"), std::string("  5"), std::string("A2"), std::string("  1"),
              std::string("kept\rvalue"), std::string("  0"), std::string("ENDSEC"),
              std::string("  0")}) {
            out += line + eol;
        }
        return out + "EOF" + (GetParam().final_line_end ? eol : "");
    };
    auto doc = testing::ParseOrFail(file("old"));
    EXPECT_EQ(doc->Serialize(), file("old"));
    doc->SetValue(testing::RecordOf(*doc, "A1"), 1, "new value");
    EXPECT_EQ(doc->Serialize(), file("new value"));
    EXPECT_EQ(doc->Value(testing::RecordOf(*doc, "A2"), 1), "kept\rvalue");
}

INSTANTIATE_TEST_SUITE_P(Cases, PairsSaveTest,
                         ::testing::Values(SaveCase{"LineFeeds", "\n", true},
                                           SaveCase{"WindowsLineEnds", "\r\n", true},
                                           SaveCase{"NoFinalLineEnd", "\n", false},
                                           SaveCase{"WindowsNoFinalLineEnd", "\r\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Errors keep naming the line at fault, counted from the pairs read before it.
struct ErrorCase {
    const char* name;
    std::string bytes;
    std::string error;
};

class PairsErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PairsErrorTest, NamesTheLineAtFault) {
    for (size_t stretch : StretchSizes(GetParam().bytes)) {
        EXPECT_EQ(SplitIntoPairs(GetParam().bytes, stretch).error, GetParam().error) << stretch;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairsErrorTest,
    ::testing::Values(ErrorCase{"NulInAValue", kEntitiesHead + "  0\nTE\0XT\n"s + kEntitiesEnd,
                                "строка 6: нулевой байт в файле"},
                      ErrorCase{"CodeNotANumber", kEntitiesHead + "  0\nLINE\nten\n1.0\n",
                                "строка 7: код группы не число: \"ten\""},
                      ErrorCase{"CarriageReturnInACodeLine",
                                kEntitiesHead + "  0\nTEXT\n  1\r\r\nx\n",
                                "строка 7: код группы не число: \"1\r\""},
                      ErrorCase{"CodeOutOfRange", kEntitiesHead + "40000\nx\n",
                                "строка 5: код группы вне допустимых пределов: 40000"},
                      ErrorCase{"CodeWithoutValue", kEntitiesHead + "  0",
                                "строка 5: код группы без значения (файл обрезан)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nimbor::dxf
