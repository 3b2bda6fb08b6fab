// A file's bytes as they are on disk, read and written without any conversion.
#pragma once

#include <string>

namespace dimchain::testing {

// Empty when the file cannot be read: the comparison that follows shows what was expected.
std::string ReadFileBytes(const std::string& path);
// Throws when the file cannot be written, so that a test does not go on with a missing input.
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace dimchain::testing
