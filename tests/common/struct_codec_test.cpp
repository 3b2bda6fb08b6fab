/*
 * Fixes the text form in which raw bytes are stored: two upper-case hex digits for each byte, then
 * one checksum byte, the sum of all bytes modulo 256. Integers and doubles go through it with
 * their low byte first. Decoding takes lower-case digits too, but refuses text of the wrong
 * length, with other characters or with a wrong checksum.
 */
#include "common/struct_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace dimchain {
namespace {

struct IntCase {
    int32_t value;
    const char* text;
};

TEST(StructCodecTest, EncodesIntegersLittleEndianWithChecksum) {
    // For -1 the four bytes FF add up to 0x3FC, so the checksum is FC. For 256 the bytes are 00 01
    // 00 00 and the sum is 1.
    const IntCase cases[] = {
        {3, "0300000003"},
        {1, "0100000001"},
        {0, "0000000000"},
        {8, "0800000008"},
        {-1, "FFFFFFFFFC"},
        {256, "0001000001"},
        {std::numeric_limits<int32_t>::min(), "0000008080"},
        {std::numeric_limits<int32_t>::max(), "FFFFFF7F7C"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeInt32(c.value), c.text) << c.value;
        EXPECT_EQ(DecodeInt32(c.text), c.value) << c.text;
    }
}

TEST(StructCodecTest, EncodesDoubleAsItsEightBytes) {
    // The eight bytes add up to 0x2E8, which leaves E8 as the last pair.
    EXPECT_EQ(EncodeDouble(0.0001), "2D431CEBE2361A3FE8");
    EXPECT_EQ(DecodeDouble("2D431CEBE2361A3FE8"), 0.0001);
    EXPECT_EQ(DecodeDouble("2d431cebe2361a3fe8"), 0.0001);
    EXPECT_EQ(EncodeDouble(1.0), "000000000000F03F2F");
}

struct DecodeCase {
    const char* what;
    const char* text;
    std::optional<int32_t> expected;
};

TEST(StructCodecTest, AcceptsOnlyWellFormedIntegers) {
    // An int needs exactly 2 * 4 + 2 = 10 digits. The sign, blank and 0x cases have that length
    // too, so only a check of each character catches them; common number-parsing functions would
    // let them through.
    const DecodeCase cases[] = {
        {"lower-case digits", "fffffffffc", -1},
        {"mixed case", "FfFfFfFffC", -1},
        {"plain decimal", "5", std::nullopt},
        {"bad checksum", "0500000006", std::nullopt},
        {"empty", "", std::nullopt},
        {"one digit short", "050000000", std::nullopt},
        {"one digit over", "05000000050", std::nullopt},
        {"one byte over", "050000000005", std::nullopt},
        {"non-hex digit", "0G00000010", std::nullopt},
        {"sign", "+500000005", std::nullopt},
        {"leading blank", " 0300000003", std::nullopt},
        {"hex prefix", "0x03000003", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeInt32(c.text), c.expected) << c.what;
    }
}

TEST(StructCodecTest, ChecksumWrapsModulo256) {
    // 0xFF + 0xFF + 0x03 = 0x201, of which 01 is kept.
    const std::array<unsigned char, 3> bytes = {0xFF, 0xFF, 0x03};
    EXPECT_EQ(EncodeStruct(bytes.data(), bytes.size()), "FFFF0301");
}

TEST(StructCodecTest, FailedDecodeLeavesBufferUntouched) {
    std::array<unsigned char, 4> buffer = {0xAA, 0xAA, 0xAA, 0xAA};
    // These fail by checksum, by length and by a character that is no hex digit. The wrong
    // checksum shows only once all four bytes are decoded, so they must not go straight into the
    // caller's buffer.
    const char* failing[] = {"0500000006", "05000000", "ZZ00000000"};
    for (const char* text : failing) {
        EXPECT_FALSE(DecodeStruct(text, buffer.data(), buffer.size())) << text;
        EXPECT_EQ(buffer, (std::array<unsigned char, 4>{0xAA, 0xAA, 0xAA, 0xAA})) << text;
    }
    ASSERT_TRUE(DecodeStruct("010203040a", buffer.data(), buffer.size()));
    EXPECT_EQ(buffer, (std::array<unsigned char, 4>{1, 2, 3, 4}));
}

TEST(StructCodecTest, SizeWhoseLengthWouldOverflowIsRejected) {
    unsigned char byte = 0;
    // 2 * size + 2 wraps round to 2 for this size.
    const size_t size = std::numeric_limits<size_t>::max() / 2 + 1;
    // "00" has just the 2 characters that the wrapped length asks for, so a plain length
    // comparison would accept it and go on to a huge size with a buffer of one byte.
    EXPECT_FALSE(DecodeStruct("00", &byte, size));
}

TEST(StructCodecTest, EmptyStructIsJustItsChecksum) {
    // With size 0 there is nothing to read, so a null pointer is allowed; the sum of no bytes is
    // 0.
    EXPECT_EQ(EncodeStruct(nullptr, 0), "00");
    unsigned char unused = 7;
    EXPECT_TRUE(DecodeStruct("00", &unused, 0));
    EXPECT_FALSE(DecodeStruct("01", &unused, 0));
    EXPECT_EQ(unused, 7);
}

TEST(StructCodecTest, Int32BytesAreLittleEndian) {
    unsigned char bytes[4];
    StoreInt32Le(0x11223344, bytes);
    EXPECT_EQ(bytes[0], 0x44);
    EXPECT_EQ(bytes[3], 0x11);
    EXPECT_EQ(LoadInt32Le(bytes), 0x11223344);
    // A negative value checks that the sign survives being split into bytes and put together
    // again.
    StoreInt32Le(-2, bytes);
    EXPECT_EQ(LoadInt32Le(bytes), -2);
}

}  // namespace
}  // namespace dimchain
