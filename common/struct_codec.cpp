/*
 * Turns blocks of bytes into checksummed hex text and back. Integers and doubles are first laid
 * out least significant byte first and then go through EncodeStruct, so their text does not depend
 * on the machine; a block passed to EncodeStruct directly is written in its memory order. Decoding
 * takes the reverse path and gives no value when DecodeStruct rejects the text.
 */
#include "common/struct_codec.h"

#include <cstring>
#include <vector>

namespace dimchain {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The value of the hex pair at `pos`, or -1 if either digit is not hex.
int HexPairAt(std::string_view text, size_t pos) {
    // Reads two characters without a bounds check; DecodeStruct has fixed the text length before
    // it calls this.
    const int high = HexValue(text[pos]);
    const int low = HexValue(text[pos + 1]);
    return (high < 0 || low < 0) ? -1 : high * 16 + low;
}

void AppendHexPair(std::string& out, unsigned value) {
    out += kHexDigits[(value >> 4) & 0x0F];
    out += kHexDigits[value & 0x0F];
}

uint64_t DoubleBits(double value) {
    uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value, "IEEE 754 double expected");
    // Copies the bit pattern, so negative zero and the sign of a value survive; a pointer cast
    // would break the aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

std::string EncodeStruct(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::string out;
    out.reserve(size * 2 + 2);
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) {
        AppendHexPair(out, bytes[i]);
        sum += bytes[i];
    }
    // Only the low byte of the sum is kept. The integer -1 is four bytes FF with sum 1020 (0x3FC),
    // which gives "FFFFFFFFFC".
    AppendHexPair(out, sum & 0xFF);
    return out;
}

bool DecodeStruct(std::string_view text, void* out, size_t size) {
    // The first test keeps the length arithmetic below from overflowing.
    if (size > text.size() / 2 || text.size() != size * 2 + 2) {
        return false;
    }
    // The bytes wait here until the checksum has matched, so a bad pair late in the text cannot
    // leave `out` half filled.
    std::vector<unsigned char> bytes(size);
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) {
        const int value = HexPairAt(text, i * 2);
        if (value < 0) {
            return false;
        }
        bytes[i] = static_cast<unsigned char>(value);
        sum += bytes[i];
    }
    const int checksum = HexPairAt(text, size * 2);
    if (checksum < 0 || static_cast<unsigned>(checksum) != (sum & 0xFF)) {
        return false;
    }
    // For size 0 the text "00" is accepted, and memcpy must not be given the null pointers that
    // are possible then.
    if (size > 0) {
        std::memcpy(out, bytes.data(), size);
    }
    return true;
}

void StoreInt32Le(int32_t value, unsigned char* bytes) {
    // Shifting the unsigned form avoids sign extension; 258 becomes 02 01 00 00.
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

int32_t LoadInt32Le(const unsigned char* bytes) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // Widened before the shift: a byte of 0x80 or more, promoted to int, would not fit when
        // shifted by 24.
        bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}

std::string EncodeInt32(int32_t value) {
    unsigned char bytes[4];
    StoreInt32Le(value, bytes);
    return EncodeStruct(bytes, sizeof bytes);
}

std::optional<int32_t> DecodeInt32(std::string_view text) {
    unsigned char bytes[4];
    if (!DecodeStruct(text, bytes, sizeof bytes)) {
        return std::nullopt;
    }
    return LoadInt32Le(bytes);
}

std::string EncodeDouble(double value) {
    const uint64_t bits = DoubleBits(value);
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
    return EncodeStruct(bytes, sizeof bytes);
}

std::optional<double> DecodeDouble(std::string_view text) {
    unsigned char bytes[8];
    if (!DecodeStruct(text, bytes, sizeof bytes)) {
        return std::nullopt;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        // The 64-bit cast is needed because shifts reach 56, beyond the width of a 32-bit int.
        bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    }
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace dimchain
