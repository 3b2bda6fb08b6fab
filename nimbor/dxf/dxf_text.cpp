#include "nimbor/dxf/dxf_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "nimbor/numbers/number_text.h"

namespace nimbor::dxf {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? char(a[i] - 32) : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? char(b[i] - 32) : b[i];
        if (x != y) {
            return false;
        }
    }
    return true;
}

const CodePageTable* FindTable(std::string_view name) {
    for (size_t i = 0; i < kCodePageTableCount; ++i) {
        if (EqualsIgnoringCase(name, kCodePageTables[i].name)) {
            return &kCodePageTables[i];
        }
    }
    return nullptr;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The code unit of a \U+XXXX escape starting at text[i], or -1.
int EscapeAt(std::string_view text, size_t i) {
    if (i + 7 > text.size() || text[i] != '\\' || (text[i + 1] != 'U' && text[i + 1] != 'u') ||
        text[i + 2] != '+') {
        return -1;
    }
    int unit = 0;
    for (size_t k = i + 3; k < i + 7; ++k) {
        int d = HexDigit(text[k]);
        if (d < 0) {
            return -1;
        }
        unit = unit * 16 + d;
    }
    return unit;
}

// Length of a valid UTF-8 sequence at text[i] and its code point; 0 when invalid.
size_t Utf8SequenceAt(std::string_view text, size_t i, char32_t& cp) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    size_t length = b0 < 0x80           ? 1
                    : (b0 >> 5) == 0x6  ? 2
                    : (b0 >> 4) == 0xE  ? 3
                    : (b0 >> 3) == 0x1E ? 4
                                        : 0;
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    char32_t value = length == 1 ? b0 : b0 & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kMinimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    cp = value;
    return length;
}

void AppendEscape(unsigned unit, std::string& out) {
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += kHex[(unit >> shift) & 0xF];
    }
}

}  // namespace

void AppendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

TextCodec TextCodec::ForDrawing(std::string_view acadver, std::string_view codepage) {
    // AC1021 is R2007, the first version stored in UTF-8. Later versions compare greater.
    std::string_view version = TrimBlanks(acadver);
    if (version.size() == 6 && version.substr(0, 2) == "AC" && version >= "AC1021") {
        return TextCodec();
    }
    const CodePageTable* table = FindTable(TrimBlanks(codepage));
    return TextCodec(table != nullptr ? table : FindTable("ANSI_1252"));
}

std::optional<TextCodec> TextCodec::ForCodePage(std::string_view codepage) {
    const CodePageTable* table = FindTable(TrimBlanks(codepage));
    if (table == nullptr) {
        return std::nullopt;
    }
    return TextCodec(table);
}

std::string TextCodec::Name() const {
    return table_ == nullptr ? "UTF-8" : table_->name;
}

std::string TextCodec::Decode(std::string_view bytes) const {
    // Most values are plain ASCII without escapes, which every encoding reads as they are.
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\\'; })) {
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size());
    char32_t pending_high = 0;  // a high surrogate waiting for its low half
    auto flush_pending = [&] {
        if (pending_high != 0) {
            AppendUtf8(kReplacement, out);
            pending_high = 0;
        }
    };
    size_t i = 0;
    while (i < bytes.size()) {
        int unit = EscapeAt(bytes, i);
        if (unit >= 0) {
            i += 7;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                flush_pending();
                pending_high = unit;
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                if (pending_high != 0) {
                    AppendUtf8(0x10000 + ((pending_high - 0xD800) << 10) + (unit - 0xDC00), out);
                    pending_high = 0;
                } else {
                    AppendUtf8(kReplacement, out);
                }
            } else {
                flush_pending();
                AppendUtf8(unit, out);
            }
            continue;
        }
        flush_pending();
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        char32_t cp = 0;
        size_t length = table_ == nullptr ? Utf8SequenceAt(bytes, i, cp) : 0;
        if (length > 0) {
            AppendUtf8(cp, out);
            i += length;
            continue;
        }
        // A code page byte, or a stray byte in a UTF-8 file: such files come from programs that
        // wrote the local code page anyway, most often Windows-1252.
        const CodePageTable* table = table_ != nullptr ? table_ : FindTable("ANSI_1252");
        AppendUtf8(table->upper[b - 0x80], out);
        ++i;
    }
    flush_pending();
    return out;
}

void TextCodec::AppendEncodedCodePoint(char32_t cp, std::string& out) const {
    if (cp < 0x20 || cp == 0x7F) {
        // Caret notation keeps line feeds and other controls out of the line structure.
        out += '^';
        out += static_cast<char>(cp == 0x7F ? '?' : cp + 0x40);
        return;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    if (table_ == nullptr) {
        AppendUtf8(cp, out);
        return;
    }
    for (int k = 0; k < 128; ++k) {
        if (table_->upper[k] == cp) {
            out += static_cast<char>(0x80 + k);
            return;
        }
    }
    if (cp >= 0x10000) {
        AppendEscape(0xD800 + ((cp - 0x10000) >> 10), out);
        AppendEscape(0xDC00 + ((cp - 0x10000) & 0x3FF), out);
    } else {
        AppendEscape(cp, out);
    }
}

std::string TextCodec::Encode(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        size_t length = Utf8SequenceAt(utf8, i, cp);
        if (length == 0) {
            cp = kReplacement;
            length = 1;
        }
        AppendEncodedCodePoint(cp, out);
        i += length;
    }
    return out;
}

std::string_view TrimBlanks(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::optional<double> ParseDouble(std::string_view text) {
    return numbers::ReadFinite(TrimBlanks(text));
}

std::optional<long long> ParseInteger(std::string_view text) {
    return numbers::ReadInteger(TrimBlanks(text));
}

std::string FormatDouble(double value) {
    std::string text = numbers::Shortest(value);
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::optional<unsigned long long> ParseHandle(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty() || text.size() > 16) {
        return std::nullopt;
    }
    unsigned long long value = 0;
    for (char c : text) {
        int d = HexDigit(c);
        if (d < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<unsigned>(d);
    }
    if (value == 0) {
        return std::nullopt;
    }
    return value;
}

std::string FormatHandle(unsigned long long handle) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), handle, 16);
    std::string text(buffer, end);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'f' ? char(c - 32) : c; });
    return text;
}

}  // namespace nimbor::dxf
