// Tables the programs print as text: a title line, then one line per row with its cells
// separated by tabs (the host's `write list`, `dimchain calc`).
#pragma once

#include <string>
#include <vector>

namespace dimchain::testing {

// The rows after the title line, up to the first empty line, each split at its tabs; trailing
// empty cells say nothing and are dropped.
std::vector<std::vector<std::string>> TabRows(const std::string& text);

}  // namespace dimchain::testing
