// File-name helpers. Paths may come from drawings and files made on Windows, so a name is split off
// at the last slash or backslash.
#pragma once

#include <string>

namespace dimchain {

// The part of `path` after its last '/' or '\\'; the whole path when it has neither.
inline std::string FileNamePart(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace dimchain
