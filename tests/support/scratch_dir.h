// A fresh directory for one test, removed with everything in it afterwards (also when a test
// took away its rights).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dimchain::testing {

// Makes a new empty directory "<prefix>-XXXXXX" in the system's temporary folder and returns it.
std::filesystem::path NewScratchDirectory(const std::string& prefix);

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Names of everything in the directory, sorted, to see that no temporary file was left.
    std::vector<std::string> Entries() const;

private:
    std::filesystem::path path_;
};

}  // namespace dimchain::testing
