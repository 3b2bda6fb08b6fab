/*
 * Converts text between UTF-8 and Windows-1251 and judges whether raw bytes can be text at all.
 * Both conversions go through one code point at a time, decoded from the source and then looked up
 * or encoded for the target. One strict decoder serves validation and conversion alike, so both
 * agree on what is malformed. No state is kept between calls; the two directions share the
 * constant table for bytes 0x80 to 0xBF.
 */
#include "common/text_codec.h"

#include <array>
#include <cstdint>

namespace dimchain {
namespace {

// Code points of the Windows-1251 bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char32_t Cp1251CodePoint(unsigned char byte) {
    if (byte < 0x80) {
        return byte;
    }
    if (byte >= 0xC0) {
        return 0x0410 + (byte - 0xC0);
    }
    // Only 0x80..0xBF gets here, so the index stays within 0..63.
    return kUpperHalf[byte - 0x80];
}

// `cp` must be below 0x10000, as three bytes are the longest form written; the table's largest
// entry is U+2122. U+0416 gives 0xD0 0x96.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `pos`; returns its length, or 0 when it is malformed.
size_t DecodeUtf8At(std::string_view s, size_t pos, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // Checked before the continuation bytes are read; `pos` must be inside `s`, or the subtraction
    // would wrap.
    if (s.size() - pos < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[pos + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    // `minimum` rejects overlong forms: 0xC0 0x80 decodes to 0, which is below 0x80.
    if (cp < minimum || cp > 0x10FFFF || surrogate) {
        return 0;
    }
    return length;
}

// Returns an int so that -1 for "no such byte" stays distinct from 0xFF, the byte of U+044F.
int Cp1251ByteOf(char32_t cp) {
    if (cp < 0x80) {
        return static_cast<int>(cp);
    }
    if (cp >= 0x0410 && cp <= 0x044F) {
        return static_cast<int>(0xC0 + (cp - 0x0410));
    }
    for (size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == cp) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    char32_t cp = 0;
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t length = DecodeUtf8At(bytes, pos, cp);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        AppendUtf8(out, Cp1251CodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Utf8ToCp1251(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    char32_t cp = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t length = DecodeUtf8At(utf8, pos, cp);
        if (length == 0) {
            out += replacement;
            // Advancing a single byte lets decoding resume at the next intact character; a cut
            // 0xE2 0x82 at the end gives two replacements.
            ++pos;
            continue;
        }
        const int byte = Cp1251ByteOf(cp);
        out += byte < 0 ? replacement : static_cast<char>(byte);
        pos += length;
    }
    return out;
}

std::string DecodeFileText(std::string_view bytes, bool* wasLegacy) {
    // The choice covers the whole input: one malformed sequence sends every byte through
    // Windows-1251. Empty and pure ASCII input counts as UTF-8.
    const bool legacy = !IsValidUtf8(bytes);
    if (wasLegacy != nullptr) {
        *wasLegacy = legacy;
    }
    return legacy ? Cp1251ToUtf8(bytes) : std::string(bytes);
}

bool LooksLikeText(std::string_view bytes) {
    // These marks need their own test because bytes from 0x80 up pass the loop below.
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        return false;
    }
    for (char c : bytes) {
        // Where char is signed, bytes from 0x80 up would otherwise compare below 0x20 and be
        // refused.
        const auto byte = static_cast<unsigned char>(c);
        const bool allowedControl = (byte >= '\t' && byte <= '\r') || byte == 0x1A;
        if (byte < 0x20 && !allowedControl) {
            return false;
        }
    }
    return true;
}

}  // namespace dimchain
