#include "nimbor/model/dim_text_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "nimbor/fits/field_code.h"
#include "nimbor/model/dim_text_tokens.h"

namespace nimbor::model {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDecimalSeparator(char c) {
    return c == '.' || c == ',';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

// True when a shown character is the code point given as UTF-8 and as four hexadecimal digits:
// written as the character itself or as its MTEXT escape \U+XXXX.
bool IsCodePoint(std::string_view raw, std::string_view utf8, std::string_view hex) {
    if (raw == utf8) {
        return true;
    }
    if (raw.size() != 7 || raw.substr(0, 3) != "\\U+") {
        return false;
    }
    return std::equal(hex.begin(), hex.end(), raw.begin() + 3, [](char h, char r) {
        return h == static_cast<char>(std::toupper(static_cast<unsigned char>(r)));
    });
}

// A deviation as the library reads it: the minus signs of typesetting (U+2212, written as the
// character or as \U+2212) become the ASCII minus, which is what a number begins with.
std::string WithAsciiMinus(std::string_view text) {
    std::string out;
    for (const TextToken& token : TokenizeDimText(text)) {
        const std::string_view raw = TokenText(text, token);
        const bool minus =
            token.kind == TextTokenKind::kChar && IsCodePoint(raw, "\xE2\x88\x92", "2212");
        out += minus ? std::string_view("-") : raw;
    }
    return out;
}

// "H7", "js6", "Js7", "CD8", "h01": a tolerance field as the host's tolerance tables read it.
bool IsToleranceField(std::string_view letters, std::string_view grade) {
    return fits::ParseFieldCode(std::string(letters) + std::string(grade)).has_value();
}

// True when a number written after `text` stays a number of its own: a code left open (\H0.7),
// an unfinished special (%%, %%17) or escape (\U+) would take its digits in.
bool EndsBeforeANumber(const std::string& text) {
    const std::string probe = text + "00000000";
    for (const TextToken& token : TokenizeDimText(probe)) {
        if (token.begin == text.size()) {
            return true;
        }
    }
    return false;
}

struct Tail {
    bool fractionGlued = false;
    std::string fieldSeparator;
    std::optional<std::string> field;
    std::string deviationSeparator;
    std::optional<TextDeviations> deviations;
    std::size_t deviationStack = SIZE_MAX;  // token index of the stack read as deviations
    std::size_t end = 0;                    // first token after the structured part
};

class LayoutParser {
public:
    explicit LayoutParser(std::string_view text) : text_(text), tokens_(TokenizeDimText(text)) {}

    TextLayout Run() {
        TextLayout layout;
        std::vector<std::size_t> placeholders;
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            if (tokens_[i].kind == TextTokenKind::kPlaceholder) {
                placeholders.push_back(i);
            }
        }
        if (placeholders.size() > 1) {
            layout.representable = false;
            return layout;
        }
        std::size_t nominalBegin = 0;
        std::size_t nominalEnd = 0;
        if (placeholders.size() == 1) {
            nominalBegin = placeholders[0];
            nominalEnd = nominalBegin + 1;
            layout.nominal = NominalKind::kMeasured;
            // Digits against the placeholder would show as one number with the measured value.
            if (IsDigitAt(nominalBegin - 1) || IsDigitAt(nominalEnd) ||
                (IsSeparatorAt(nominalEnd) && IsDigitAt(nominalEnd + 1))) {
                layout.representable = false;
                return layout;
            }
        } else if (!ChooseWrittenNominal(nominalBegin, nominalEnd)) {
            layout.leading = std::string(text_);
            layout.representable =
                !HasStrayToleranceStack(SIZE_MAX) && EndsBeforeANumber(layout.leading);
            return layout;
        } else {
            layout.nominal = NominalKind::kWritten;
            layout.nominalText = Raw(nominalBegin, nominalEnd);
        }
        layout.leading = Raw(0, nominalBegin);
        Tail tail = AnalyzeTail(nominalEnd);
        layout.representable = !tail.fractionGlued &&
                               !HasStrayToleranceStack(tail.deviationStack) &&
                               EndsBeforeANumber(layout.leading);
        layout.fieldSeparator = tail.fieldSeparator;
        layout.field = tail.field;
        layout.deviationSeparator = tail.deviationSeparator;
        layout.deviations = tail.deviations;
        SplitTrailing(tail.end, layout);
        return layout;
    }

private:
    // The bytes from token `from` up to token `to` (exclusive).
    std::string Raw(std::size_t from, std::size_t to) const {
        const std::size_t a = Offset(from);
        return std::string(text_.substr(a, Offset(to) - a));
    }

    std::size_t Offset(std::size_t index) const {
        return index < tokens_.size() ? tokens_[index].begin : text_.size();
    }

    bool IsKindAt(std::size_t i, TextTokenKind kind) const {
        return i < tokens_.size() && tokens_[i].kind == kind;
    }

    template <class Pred>
    bool IsCharAt(std::size_t i, Pred pred) const {
        return i < tokens_.size() && IsCharToken(text_, tokens_[i], pred);
    }

    bool IsDigitAt(std::size_t i) const { return IsCharAt(i, IsDigit); }
    bool IsLetterAt(std::size_t i) const { return IsCharAt(i, IsLetter); }
    bool IsSeparatorAt(std::size_t i) const { return IsCharAt(i, IsDecimalSeparator); }
    bool IsCharEqualAt(std::size_t i, char wanted) const {
        return IsCharAt(i, [wanted](char c) { return c == wanted; });
    }

    // End of the written number that starts at token i, or i when none starts there.
    std::size_t NumberEnd(std::size_t i) const {
        if (!IsDigitAt(i)) {
            return i;
        }
        std::size_t j = i;
        while (IsDigitAt(j)) {
            ++j;
        }
        if (IsSeparatorAt(j) && IsDigitAt(j + 1)) {
            for (j += 1; IsDigitAt(j);) {
                ++j;
            }
        }
        if (IsCharAt(j, [](char c) { return c == 'e' || c == 'E'; }) &&
            IsCharAt(j + 1, [](char c) { return c == '+' || c == '-'; }) && IsDigitAt(j + 2)) {
            for (j += 2; IsDigitAt(j);) {
                ++j;
            }
        }
        return j;
    }

    // True when a number begins at i and not in the middle of one.
    bool StartsNumber(std::size_t i) const {
        if (!IsDigitAt(i) || (i > 0 && IsDigitAt(i - 1))) {
            return false;
        }
        return !(i > 1 && IsSeparatorAt(i - 1) && IsDigitAt(i - 2));
    }

    // A written text may hold several numbers ("2x%%c20H7", "1.5x45%%d"): the value is the first
    // one that deviations follow, else the first one that a tolerance field follows, else the
    // first one.
    bool ChooseWrittenNominal(std::size_t& begin, std::size_t& end) const {
        std::optional<std::size_t> first, withField, withDeviations;
        for (std::size_t i = 0; i < tokens_.size() && !withDeviations; ++i) {
            if (!StartsNumber(i)) {
                continue;
            }
            const Tail tail = AnalyzeTail(NumberEnd(i));
            if (!first) {
                first = i;
            }
            if (tail.deviations) {
                withDeviations = i;
            } else if (tail.field && !withField) {
                withField = i;
            }
        }
        const std::optional<std::size_t> chosen =
            withDeviations ? withDeviations : (withField ? withField : first);
        if (!chosen) {
            return false;
        }
        begin = *chosen;
        end = NumberEnd(begin);
        return true;
    }

    std::size_t SkipSpaces(std::size_t i) const {
        while (IsKindAt(i, TextTokenKind::kSpace)) {
            ++i;
        }
        return i;
    }

    Tail AnalyzeTail(std::size_t i) const {
        Tail tail;
        tail.end = i;
        tail.fractionGlued = IsKindAt(i, TextTokenKind::kStack) && tokens_[i].stackSeparator != '^';
        const std::size_t fieldBegin = SkipSpaces(i);
        const std::size_t fieldEnd = FieldEnd(fieldBegin);
        std::size_t afterField = i;
        if (fieldEnd > fieldBegin) {
            tail.fieldSeparator = Raw(i, fieldBegin);
            tail.field = Raw(fieldBegin, fieldEnd);
            afterField = fieldEnd;
        }
        tail.end = afterField;
        const std::size_t deviationsBegin = SkipSpaces(afterField);
        if (ReadDeviations(deviationsBegin, tail)) {
            tail.deviationSeparator = Raw(afterField, deviationsBegin);
        }
        return tail;
    }

    // A field such as H7, optionally a fit H7/g6, optionally followed by its deviations in
    // parentheses, H7(+0,021). Returns i when none starts at i.
    std::size_t FieldEnd(std::size_t i) const {
        std::size_t j = SingleFieldEnd(i);
        if (j == i) {
            return i;
        }
        if (IsCharEqualAt(j, '/')) {
            const std::size_t second = SingleFieldEnd(j + 1);
            if (second > j + 1) {
                j = second;
            }
        }
        if (IsCharEqualAt(j, '(')) {
            int depth = 0;
            for (std::size_t k = j; k < tokens_.size(); ++k) {
                depth += IsCharEqualAt(k, '(') ? 1 : (IsCharEqualAt(k, ')') ? -1 : 0);
                if (depth == 0) {
                    return k + 1;
                }
            }
        }
        return j;
    }

    std::size_t SingleFieldEnd(std::size_t i) const {
        std::size_t lettersEnd = i;
        while (IsLetterAt(lettersEnd) && lettersEnd - i < 2) {
            ++lettersEnd;
        }
        std::size_t gradeEnd = lettersEnd;
        while (IsDigitAt(gradeEnd) && gradeEnd - lettersEnd < 2) {
            ++gradeEnd;
        }
        // The field must stand alone: "x45" or "x1.5" is no field.
        if (lettersEnd == i || gradeEnd == lettersEnd || IsLetterAt(lettersEnd) ||
            IsDigitAt(gradeEnd) || IsLetterAt(gradeEnd) ||
            (IsSeparatorAt(gradeEnd) && IsDigitAt(gradeEnd + 1))) {
            return i;
        }
        const std::string letters = Raw(i, lettersEnd);
        const std::string grade = Raw(lettersEnd, gradeEnd);
        return IsToleranceField(letters, grade) ? gradeEnd : i;
    }

    bool ReadDeviations(std::size_t i, Tail& tail) const {
        std::size_t end = i;
        TextDeviations deviations;
        if (IsSymmetricSign(i) && NumberEnd(i + 1) > i + 1) {
            end = NumberEnd(i + 1);
            const std::string value = Raw(i + 1, end);
            deviations.upper = "+" + value;
            deviations.lower = "-" + value;
            deviations.symmetric = true;
        } else if (!ReadStack(i, deviations, end, tail.deviationStack)) {
            return false;
        }
        if (IsKindAt(end, TextTokenKind::kOpen) && IsKindAt(end + 1, TextTokenKind::kClose)) {
            deviations.libraryMark = true;
            end += 2;
        }
        tail.deviations = deviations;
        tail.end = end;
        return true;
    }

    bool IsSymmetricSign(std::size_t i) const {
        if (!IsKindAt(i, TextTokenKind::kChar)) {
            return false;
        }
        const std::string_view raw = TokenText(text_, tokens_[i]);
        // The DXF special, the character itself and its MTEXT escape all show a plus-minus.
        return raw == "%%p" || raw == "%%P" || IsCodePoint(raw, "\xC2\xB1", "00B1");
    }

    // A tolerance stack, possibly inside groups with formatting codes: {\H0.7x;\S+0.021^ 0;}.
    bool ReadStack(std::size_t i, TextDeviations& deviations, std::size_t& end,
                   std::size_t& stackIndex) const {
        std::size_t j = i;
        int opens = 0;
        while (IsKindAt(j, TextTokenKind::kOpen) || IsKindAt(j, TextTokenKind::kCode)) {
            opens += IsKindAt(j, TextTokenKind::kOpen) ? 1 : 0;
            ++j;
        }
        if (!IsKindAt(j, TextTokenKind::kStack) || tokens_[j].stackSeparator != '^') {
            return false;
        }
        std::size_t k = j + 1;
        int closes = 0;
        while (closes < opens &&
               (IsKindAt(k, TextTokenKind::kClose) || IsKindAt(k, TextTokenKind::kCode))) {
            closes += IsKindAt(k, TextTokenKind::kClose) ? 1 : 0;
            ++k;
        }
        if (closes != opens) {
            return false;
        }
        deviations.upper = WithAsciiMinus(TrimBlanks(StackUpper(text_, tokens_[j])));
        deviations.lower = WithAsciiMinus(TrimBlanks(StackLower(text_, tokens_[j])));
        deviations.wrapperBefore = Raw(i, j);
        deviations.wrapperAfter = Raw(j + 1, k);
        end = k;
        stackIndex = j;
        return true;
    }

    // A second tolerance stack, or one the deviations could not be read from, would be lost.
    bool HasStrayToleranceStack(std::size_t readStack) const {
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            if (i != readStack && IsKindAt(i, TextTokenKind::kStack) &&
                tokens_[i].stackSeparator == '^') {
                return true;
            }
        }
        return false;
    }

    void SplitTrailing(std::size_t from, TextLayout& layout) const {
        std::size_t lineBreak = from;
        while (lineBreak < tokens_.size() && !IsKindAt(lineBreak, TextTokenKind::kBreak)) {
            ++lineBreak;
        }
        layout.trailing = Raw(from, lineBreak);
        if (lineBreak < tokens_.size()) {
            layout.secondTrailing = Raw(lineBreak + 1, tokens_.size());
        }
    }

    std::string_view text_;
    std::vector<TextToken> tokens_;
};

}  // namespace

TextLayout ParseTextLayout(std::string_view text) {
    return LayoutParser(text).Run();
}

bool IsPlainNumber(std::string_view text) {
    const std::vector<TextToken> tokens = TokenizeDimText(text);
    std::size_t i = 0;
    auto digitAt = [&](std::size_t k) {
        return k < tokens.size() && IsCharToken(text, tokens[k], IsDigit);
    };
    auto charAt = [&](std::size_t k, auto pred) {
        return k < tokens.size() && IsCharToken(text, tokens[k], pred);
    };
    if (!digitAt(0)) {
        return false;
    }
    while (digitAt(i)) {
        ++i;
    }
    if (charAt(i, IsDecimalSeparator) && digitAt(i + 1)) {
        for (i += 1; digitAt(i);) {
            ++i;
        }
    }
    if (charAt(i, [](char c) { return c == 'e' || c == 'E'; }) &&
        charAt(i + 1, [](char c) { return c == '+' || c == '-'; }) && digitAt(i + 2)) {
        for (i += 2; digitAt(i);) {
            ++i;
        }
    }
    return i == tokens.size();
}

}  // namespace nimbor::model
