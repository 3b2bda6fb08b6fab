#include "nimbor/model/dim_text_tokens.h"

#include <cctype>
#include <limits>

namespace nimbor::model {
namespace {

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Codes followed by a value that a semicolon ends: font, height, colour, alignment, ...
bool TakesValueUntilSemicolon(char c) {
    switch (c) {
        case 'A':
        case 'C':
        case 'c':
        case 'F':
        case 'f':
        case 'H':
        case 'Q':
        case 'T':
        case 'W':
        case 'p':
            return true;
        default:
            return false;
    }
}

// On/off switches of underline, overline and strike-through.
bool IsSwitchCode(char c) {
    switch (c) {
        case 'L':
        case 'l':
        case 'O':
        case 'o':
        case 'K':
        case 'k':
            return true;
        default:
            return false;
    }
}

// Length of the UTF-8 sequence that starts at `pos`; a byte that starts no valid sequence
// counts alone, so that broken text still splits into tokens that cover every byte.
std::size_t CodePointLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (pos + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    std::vector<TextToken> Run() {
        if (text_.size() >= std::numeric_limits<std::uint32_t>::max()) {
            TextToken whole;
            whole.kind = TextTokenKind::kUnknown;
            whole.end = std::numeric_limits<std::uint32_t>::max();
            return {whole};
        }
        // Never more tokens than bytes; one allocation instead of a growing vector's copies.
        tokens_.reserve(text_.size());
        while (pos_ < text_.size()) {
            Next();
        }
        return std::move(tokens_);
    }

private:
    void Next() {
        const char c = text_[pos_];
        if (c == '\\') {
            Backslash();
        } else if (c == '<' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '>') {
            Add(TextTokenKind::kPlaceholder, 2);
        } else if (c == '%' && pos_ + 2 < text_.size() && text_[pos_ + 1] == '%') {
            Special();
        } else if (c == '{') {
            Add(TextTokenKind::kOpen, 1);
        } else if (c == '}') {
            Add(TextTokenKind::kClose, 1);
        } else if (c == ' ') {
            Add(TextTokenKind::kSpace, 1);
        } else {
            Add(TextTokenKind::kChar, CodePointLength(text_, pos_));
        }
    }

    // %%c, %%d, %%p, %%% and %%nnn (a character by its decimal code).
    void Special() {
        const char c = text_[pos_ + 2];
        if (IsAsciiDigit(c)) {
            std::size_t length = 2;
            while (length < 5 && pos_ + length < text_.size() &&
                   IsAsciiDigit(text_[pos_ + length])) {
                ++length;
            }
            Add(TextTokenKind::kChar, length);
        } else {
            Add(TextTokenKind::kChar, 3);
        }
    }

    void Backslash() {
        if (pos_ + 1 >= text_.size()) {
            Add(TextTokenKind::kUnknown, 1);
            return;
        }
        const char code = text_[pos_ + 1];
        if (code == 'S') {
            Stack();
        } else if (code == 'P') {
            Add(TextTokenKind::kBreak, 2);
        } else if (code == '~') {
            Add(TextTokenKind::kSpace, 2);
        } else if (code == '\\' || code == '{' || code == '}') {
            Add(TextTokenKind::kChar, 2);
        } else if (code == 'U' && HexAfter(pos_ + 2, 4)) {
            Add(TextTokenKind::kChar, 7);  // \U+2205
        } else if (TakesValueUntilSemicolon(code)) {
            UntilSemicolon(TextTokenKind::kCode);
        } else if (IsSwitchCode(code)) {
            Add(TextTokenKind::kCode, 2);
        } else {
            Add(TextTokenKind::kUnknown, 2);
        }
    }

    // A '+' at `plusAt`, then `count` hexadecimal digits.
    bool HexAfter(std::size_t plusAt, std::size_t count) const {
        if (plusAt + count >= text_.size() || text_[plusAt] != '+') {
            return false;
        }
        for (std::size_t i = 1; i <= count; ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(text_[plusAt + i]))) {
                return false;
            }
        }
        return true;
    }

    // A code whose value runs to the next semicolon; without one the rest of the text is
    // unreadable.
    void UntilSemicolon(TextTokenKind kind) {
        const std::size_t semicolon = text_.find(';', pos_ + 2);
        if (semicolon == std::string_view::npos) {
            Add(TextTokenKind::kUnknown, text_.size() - pos_);
        } else {
            Add(kind, semicolon + 1 - pos_);
        }
    }

    void Stack() {
        const std::size_t semicolon = text_.find(';', pos_ + 2);
        if (semicolon == std::string_view::npos) {
            Add(TextTokenKind::kUnknown, text_.size() - pos_);
            return;
        }
        const std::string_view body = text_.substr(pos_ + 2, semicolon - pos_ - 2);
        const std::size_t split = body.find_first_of("^/#");
        TextToken token;
        token.kind =
            split == std::string_view::npos ? TextTokenKind::kUnknown : TextTokenKind::kStack;
        if (split != std::string_view::npos) {
            token.stackSeparator = body[split];
            token.split = static_cast<std::uint32_t>(split + 2);
        }
        token.begin = static_cast<std::uint32_t>(pos_);
        token.end = static_cast<std::uint32_t>(semicolon + 1);
        Push(token);
    }

    void Add(TextTokenKind kind, std::size_t length) {
        TextToken token;
        token.kind = kind;
        token.begin = static_cast<std::uint32_t>(pos_);
        token.end = static_cast<std::uint32_t>(pos_ + length);
        Push(token);
    }

    void Push(TextToken token) {
        pos_ = token.end;
        tokens_.push_back(token);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<TextToken> tokens_;
};

}  // namespace

std::vector<TextToken> TokenizeDimText(std::string_view text) {
    return Tokenizer(text).Run();
}

}  // namespace nimbor::model
