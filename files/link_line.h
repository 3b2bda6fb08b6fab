// The line that stores one link in a calculation file: its name and the values the user fixed.
#pragma once

#include <string>

namespace dimchain {

class CChainLink;

// Fills `link` from "name, nominal, field, upper, lower" (fields trimmed; "#" = not fixed). False
// for a damaged line: fewer than five fields, or a number that is not finite or overflows. The name
// is read even then.
bool ParseLinkLine(const std::string& text, CChainLink& link);
// The line of `link`: fixed numbers as "%f", other values as "#", joined by ", "; for a link read
// from a damaged line, that line as it stood.
std::string FormatLinkLine(const CChainLink& link);

}  // namespace dimchain
