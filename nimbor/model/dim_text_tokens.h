// Splits a dimension's text override (MTEXT inline codes, DXF %% specials, the <> placeholder)
// into tokens, each keeping its exact bytes, so that a text cut into pieces and joined again is
// the same text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nimbor::model {

enum class TextTokenKind : std::uint8_t {
    kPlaceholder,  // <> : the measured value
    kStack,        // \Supper^lower; (also / and # stacks)
    kCode,         // a formatting code that shows nothing: \H0.7x; \A1; \L ...
    kOpen,         // {
    kClose,        // }
    kBreak,        // \P : a new line inside the text
    kSpace,        // a blank or \~ (non-breaking space)
    kChar,         // one shown character: a UTF-8 code point, %%c, \\ , \U+2205 ...
    kUnknown,      // a backslash code this reader does not know
};

// A text has about as many tokens as bytes, so a token holds 32-bit offsets only: reading a text
// costs a small multiple of its length. Texts of 4 GiB and more are one unknown token.
struct TextToken {
    std::uint32_t begin = 0;  // byte range in the text
    std::uint32_t end = 0;
    std::uint32_t split = 0;  // kStack: the separator's offset from `begin`
    TextTokenKind kind = TextTokenKind::kChar;
    char stackSeparator = 0;  // '^', '/' or '#' for kStack
};

std::vector<TextToken> TokenizeDimText(std::string_view text);

// The token's bytes.
inline std::string_view TokenText(std::string_view text, const TextToken& token) {
    return text.substr(token.begin, token.end - token.begin);
}

// The two parts of a stack \\Supper^lower; as written.
inline std::string_view StackUpper(std::string_view text, const TextToken& token) {
    return text.substr(token.begin + 2, token.split - 2);
}
inline std::string_view StackLower(std::string_view text, const TextToken& token) {
    return text.substr(token.begin + token.split + 1,
                       token.end - 1 - (token.begin + token.split + 1));
}

// True for a one-byte shown character for which `pred` holds.
template <class Pred>
bool IsCharToken(std::string_view text, const TextToken& token, Pred pred) {
    return token.kind == TextTokenKind::kChar && token.end - token.begin == 1 &&
           pred(text[token.begin]);
}

}  // namespace nimbor::model
