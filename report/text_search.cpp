#include "report/text_search.h"

#include <cmath>
#include <cwctype>

namespace dimchain::report {

namespace {

// Case folding that does not depend on the process locale, for the letters of the report:
// Latin and Cyrillic.
char32_t Folded(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + (U'a' - U'A');
    }
    if (c >= U'\u0410' && c <= U'\u042F') {
        return c + 0x20;
    }
    if (c >= U'\u0400' && c <= U'\u040F') {
        return c + 0x50;
    }
    return c;
}

bool IsWordChar(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           c == U'_' || (c >= U'\u0400' && c <= U'\u04FF') ||
           (c > 0x7F && std::iswalnum(static_cast<wint_t>(c)) != 0);
}

bool MatchesAt(const std::u32string& text, const std::u32string& needle, size_t at,
               const FindOptions& options) {
    if (at + needle.size() > text.size()) {
        return false;
    }
    for (size_t i = 0; i < needle.size(); ++i) {
        const char32_t a = text[at + i];
        const char32_t b = needle[i];
        if (options.matchCase ? a != b : Folded(a) != Folded(b)) {
            return false;
        }
    }
    if (!options.wholeWord) {
        return true;
    }
    const size_t end = at + needle.size();
    const bool startsWord = at == 0 || !IsWordChar(text[at - 1]);
    const bool endsWord = end == text.size() || !IsWordChar(text[end]);
    return startsWord && endsWord;
}

// The first match starting in [from, to).
std::optional<size_t> FirstIn(const std::u32string& text, const std::u32string& needle, size_t from,
                              size_t to, const FindOptions& options) {
    for (size_t at = from; at < to; ++at) {
        if (MatchesAt(text, needle, at, options)) {
            return at;
        }
    }
    return std::nullopt;
}

// The last match starting in [from, to).
std::optional<size_t> LastIn(const std::u32string& text, const std::u32string& needle, size_t from,
                             size_t to, const FindOptions& options) {
    for (size_t at = to; at > from; --at) {
        if (MatchesAt(text, needle, at - 1, options)) {
            return at - 1;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<TextRange> FindText(const std::u32string& text, const std::u32string& needle,
                                  size_t selectionStart, size_t selectionEnd,
                                  const FindOptions& options) {
    if (needle.empty() || needle.size() > text.size()) {
        return std::nullopt;
    }
    const size_t size = text.size();
    const size_t start = std::min(selectionStart, size);
    const size_t end = std::min(std::max(selectionEnd, start), size);
    std::optional<size_t> found;
    if (options.down) {
        found = FirstIn(text, needle, end, size, options);
        if (!found) {
            found = FirstIn(text, needle, 0, std::min(end, size), options);
        }
    } else {
        found = LastIn(text, needle, 0, start, options);
        if (!found) {
            found = LastIn(text, needle, start, size, options);
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return TextRange{*found, needle.size()};
}

std::vector<int> ColumnTabStops(double cellWidthPixels, double pixelsPerInch, int tabColumns,
                                int count) {
    std::vector<int> stops;
    if (cellWidthPixels <= 0 || pixelsPerInch <= 0 || tabColumns <= 0) {
        return stops;
    }
    constexpr double kTenthsMmPerInch = 254.0;
    for (int i = 1; i <= count; ++i) {
        const double pixels = cellWidthPixels * tabColumns * i;
        stops.push_back(static_cast<int>(std::lround(pixels * kTenthsMmPerInch / pixelsPerInch)));
    }
    return stops;
}

}  // namespace dimchain::report
