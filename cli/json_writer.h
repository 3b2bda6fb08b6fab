// The few pieces of JSON text the program writes: strings with their escapes and numbers that
// read back as the same double.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dimchain::cli {

// A JSON string literal of UTF-8 text: quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view text);
// The shortest text that reads back as `value`; null for a value JSON cannot hold.
std::string JsonNumber(double value);
// An array of strings on one line.
std::string JsonStringArray(const std::vector<std::string>& items);

}  // namespace dimchain::cli
