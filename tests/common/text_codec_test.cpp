/*
 * Checks the conversion between Windows-1251 and UTF-8 and the two tests that decide how a file's
 * bytes are treated. IsValidUtf8 has to be strict, because DecodeFileText keeps valid UTF-8 as it
 * is and converts anything else from Windows-1251. LooksLikeText accepts both encodings and turns
 * away binary data and UTF-16.
 */
#include "common/text_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace dimchain {
namespace {

using namespace std::string_literals;

struct ConversionCase {
    std::string cp1251;
    std::string utf8;
};

TEST(TextCodecTest, ConvertsWindows1251BothWays) {
    const ConversionCase cases[] = {
        {"\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {"\xC0\xDF\xE0\xFF", "АЯая"},
        {"\xA8\xB8", "Ёё"},
        {"\xB9 \xAB\xBB", "№ «»"},
        {"\x88\x96\x97", "€–—"},
        {"\xB2\xB3\xAF\xBF\xAA\xBA\xA5\xB4", "ІіЇїЄєҐґ"},
        {"\xB0\xB1\xB5", "°±µ"},
        {"H7 a\0b"s, "H7 a\0b"s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
    }
}

TEST(TextCodecTest, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // The counter is an int because a char could not reach 256. The range includes 0x98, to which
    // Windows-1251 assigns no character, and even that byte must come back unchanged.
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string utf8 = Cp1251ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToCp1251(utf8), all);
}

TEST(TextCodecTest, UnrepresentableAndMalformedBecomeReplacement) {
    // The character takes three bytes in UTF-8 but gives a single question mark: replacement goes
    // by character, not by byte.
    EXPECT_EQ(Utf8ToCp1251("A日B"), "A?B");
    // The literal is split because "\xFFB" would be read as one hex escape that takes in the B.
    EXPECT_EQ(Utf8ToCp1251(std::string("A\xFF") + "B"), "A?B");
    EXPECT_EQ(Utf8ToCp1251("\xD0", '#'), "#");
}

struct Utf8Case {
    const char* what;
    std::string bytes;
    bool valid;
};

TEST(TextCodecTest, RecognisesValidUtf8Strictly) {
    // The limits are tested from both sides: F4 8F BF BF is U+10FFFF, the last code point, and F4
    // 90 80 80 is one past it. C0 AF is a slash in two bytes where one is enough, and ED A0 80 is
    // the surrogate U+D800.
    const Utf8Case cases[] = {
        {"ascii", "dt=0800000008", true},
        {"empty", "", true},
        {"cyrillic", "Разброс", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"largest code point", "\xF4\x8F\xBF\xBF", true},
        {"nul byte", "a\0b"s, true},
        {"windows-1251 text", "\xD0\xE0\xE7\xE1\xF0\xEE\xF1", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut sequence", "\xD0", false},
        {"cut at the end", "ok\xE2\x82", false},
        {"lone continuation", "\x80", false},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.what;
    }
}

TEST(TextCodecTest, FileTextIsUtf8OrConvertedLegacy) {
    // Starts as true so that the first check proves that DecodeFileText also writes false, not
    // just true.
    bool legacy = true;
    EXPECT_EQ(DecodeFileText("csQual=Привет", &legacy), "csQual=Привет");
    EXPECT_FALSE(legacy);
    EXPECT_EQ(DecodeFileText("csQual=\xCF\xF0\xE8\xE2\xE5\xF2", &legacy), "csQual=Привет");
    EXPECT_TRUE(legacy);
}

struct TextCase {
    const char* what;
    std::string bytes;
    bool text;
};

TEST(TextCodecTest, TellsTextFilesFromOtherBytes) {
    // Valid UTF-8 is not required, so the Windows-1251 line counts as text. A NUL byte rules text
    // out, which also catches UTF-16 without a mark. The binary case splits its literal because E
    // is a hex digit and would join the escape before it.
    const TextCase cases[] = {
        {"empty", "", true},
        {"utf-8 with crlf and tab", "[CHAIN]\r\nk=\tВал\r\n", true},
        {"windows-1251", "k=\xC2\xE0\xEB\n", true},
        {"utf-8 byte order mark", "\xEF\xBB\xBF[S]\n", true},
        {"form feed, vertical tab, end-of-file mark", "a\f\vb\x1A", true},
        {"utf-16 little endian", "\xFF\xFE[\0S\0]\0"s, false},
        {"utf-16 big endian", "\xFE\xFF\0[\0S\0]"s, false},
        {"utf-16 without a mark", "[\0S\0]\0"s, false},
        {"nul byte", "k=a\0b"s, false},
        {"escape byte", "k=\x1B[1m", false},
        {"binary",
         "\x7F"
         "ELF\x02\x01\x01",
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LooksLikeText(c.bytes), c.text) << c.what;
    }
}

}  // namespace
}  // namespace dimchain
