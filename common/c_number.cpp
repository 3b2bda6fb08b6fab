#include "common/c_number.h"

#include <charconv>
#include <system_error>

namespace dimchain {
namespace {

// std::to_chars with a precision behaves as printf in the C locale, independent of the process.
std::string ToChars(double value, std::chars_format format, int precision) {
    char buffer[512];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (ec != std::errc()) {
        return "?";
    }
    return std::string(buffer, end);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

size_t SkipDigits(std::string_view s, size_t i) {
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
    }
    return i;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    return ToChars(value, std::chars_format::fixed, decimals);
}

std::string FormatGeneral(double value) {
    return ToChars(value, std::chars_format::general, 6);
}

namespace {

// Whether the text after a sign spells an infinity or a not-a-number, which a string-to-double
// conversion would take as a value.
bool IsNonFiniteWord(std::string_view s) {
    const auto starts = [&](const char* word) {
        for (size_t k = 0; word[k] != '\0'; ++k) {
            if (k >= s.size() || (s[k] | 0x20) != word[k]) {
                return false;
            }
        }
        return true;
    };
    return starts("inf") || starts("nan");
}

// For a number out of the range of a double ("digits[.digits][e[sign]digits]"): whether it is too
// large rather than too small, from the place of its first significant digit and its exponent.
bool TooLarge(std::string_view number) {
    const size_t e = number.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        size_t k = e + 1;
        const bool negative = k < number.size() && number[k] == '-';
        if (k < number.size() && (number[k] == '+' || number[k] == '-')) {
            ++k;
        }
        for (; k < number.size() && exponent < 1000000000; ++k) {
            exponent = exponent * 10 + (number[k] - '0');
        }
        exponent = negative ? -exponent : exponent;
    }
    const std::string_view mantissa = number.substr(0, e);
    const size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    long long magnitude = 0;
    if (const size_t first = whole.find_first_not_of('0'); first != std::string_view::npos) {
        magnitude = static_cast<long long>(whole.size() - first);
    } else if (const size_t f = fraction.find_first_not_of('0'); f != std::string_view::npos) {
        magnitude = -static_cast<long long>(f);
    } else {
        return false;
    }
    return magnitude + exponent > 0;
}

size_t SkipBlanks(std::string_view s, size_t i) {
    while (i < s.size() && IsBlank(s[i])) {
        ++i;
    }
    return i;
}

}  // namespace

std::optional<double> ReadLeadingDouble(std::string_view text) {
    size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (IsNonFiniteWord(text.substr(i))) {
        return std::nullopt;
    }
    const size_t digitsStart = i;
    size_t end = SkipDigits(text, i);
    bool anyDigit = end > digitsStart;
    if (end < text.size() && text[end] == '.') {
        const size_t fractionEnd = SkipDigits(text, end + 1);
        anyDigit = anyDigit || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!anyDigit) {
        return 0.0;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            ++e;
        }
        const size_t expEnd = SkipDigits(text, e);
        if (expEnd > e) {
            end = expEnd;
        }
    }
    // from_chars takes no leading '+' and reads the digits after the sign itself.
    std::string_view number = text.substr(digitsStart, end - digitsStart);
    std::string buffer(number);
    if (!buffer.empty() && buffer[0] == '.') {
        buffer.insert(buffer.begin(), '0');
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small is a zero, as strtod gives it; too large has no value at all.
        if (TooLarge(buffer)) {
            return std::nullopt;
        }
        return negative ? -0.0 : 0.0;
    }
    if (ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

double ParseLeadingDouble(std::string_view text) {
    return ReadLeadingDouble(text).value_or(0.0);
}

std::optional<int> ReadLeadingInt(std::string_view text) {
    size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t end = SkipDigits(text, i);
    if (end == i) {
        return 0;
    }
    // The sign goes with the digits, so that the most negative integer still fits.
    std::string digits = negative ? "-" : "";
    digits.append(text.substr(i, end - i));
    int value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace dimchain
