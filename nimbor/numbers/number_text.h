// Numbers written and read as the host's texts hold them. Every form here uses a point and
// ignores the process locale (a library or the toolkit may set a Russian one, whose separator
// is a comma), so that what the host writes reads back and what it reads means one thing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbor::numbers {

// The shortest text that reads back as the same double: "0.1", "25", "1e+300", "-0", "inf",
// "nan".
std::string Shortest(double value);
// Shortest's text added to the end of `out`, for listings that build long texts.
void AppendShortest(std::string& out, double value);
// printf "%.*f" in the "C" locale: `decimals` (0 to 100) digits after the point, rounded to
// the nearest; "inf" and "nan" as printf writes them.
std::string Fixed(double value, int decimals);
// printf "%.*g" in the "C" locale, 6 significant digits unless told.
std::string General(double value, int precision = 6);

// The whole text as one number ("-2.5", "1e3", "inf", "nan"); no blanks, no "+", no comma.
std::optional<double> ReadNumber(std::string_view text);
// The whole text as one finite number, with at most one "+" or "-" in front.
std::optional<double> ReadFinite(std::string_view text);
// The whole text as one whole number in the range of long long, with at most one "+" or "-"
// in front.
std::optional<long long> ReadInteger(std::string_view text);

}  // namespace nimbor::numbers
