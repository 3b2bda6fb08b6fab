// Number formatting and parsing that ignore the process locale: a point is always the decimal
// separator, whatever locale the host program has set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dimchain {

// As printf "%.*f": fixed notation with `decimals` digits after the point.
std::string FormatFixed(double value, int decimals);
// As printf "%g": at most six significant digits, no trailing zeros.
std::string FormatGeneral(double value);

// The longest leading decimal number of `text` (after optional blanks: sign, digits, point,
// exponent), as a standard string-to-double conversion reads it in the C locale. Text that does not
// begin with a number (hexadecimal forms included) gives 0.0. A number that is not finite or
// overflows a double
// ("inf", "nan", "1e999", a thousand digits) gives nothing: its source is damaged, and no reading
// of it may go on as if it were a value.
std::optional<double> ReadLeadingDouble(std::string_view text);
// As ReadLeadingDouble, with 0.0 for what it does not give: always finite.
double ParseLeadingDouble(std::string_view text);

// The leading decimal integer of `text` as strtol reads it (blanks, sign, digits; 0 without
// digits); nothing when the digits do not fit a 32-bit signed integer.
std::optional<int> ReadLeadingInt(std::string_view text);

}  // namespace dimchain
