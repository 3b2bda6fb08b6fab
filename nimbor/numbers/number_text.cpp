#include "nimbor/numbers/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace nimbor::numbers {
namespace {

// Room for the longest fixed form: 309 digits before the point of the largest double, the point
// and the most decimals Fixed gives.
constexpr int kMostDecimals = 100;
constexpr size_t kBufferSize = 320 + kMostDecimals;

template <typename Convert>
std::string Written(Convert convert) {
    char buffer[kBufferSize];
    const std::to_chars_result result = convert(buffer, buffer + sizeof buffer);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

// Without the one sign that ReadFinite and ReadInteger allow in front; "+-1" keeps its "-"
// and fails.
std::string_view WithoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return {};
        }
    }
    return text;
}

template <typename Number>
std::optional<Number> ReadWhole(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    Number value{};
    const char* const end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string Shortest(double value) {
    std::string text;
    AppendShortest(text, value);
    return text;
}

void AppendShortest(std::string& out, double value) {
    // The shortest form of any double, "-2.2250738585072014e-308" the longest, fits.
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec == std::errc()) {
        out.append(buffer, result.ptr);
    }
}

std::string Fixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, kMostDecimals);
    return Written([&](char* first, char* last) {
        return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
    });
}

std::string General(double value, int precision) {
    return Written([&](char* first, char* last) {
        return std::to_chars(first, last, value, std::chars_format::general, precision);
    });
}

std::optional<double> ReadNumber(std::string_view text) {
    return ReadWhole<double>(text);
}

std::optional<double> ReadFinite(std::string_view text) {
    const std::optional<double> value = ReadWhole<double>(WithoutPlus(text));
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> ReadInteger(std::string_view text) {
    return ReadWhole<long long>(WithoutPlus(text));
}

}  // namespace nimbor::numbers
