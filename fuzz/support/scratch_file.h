#pragma once
// One scratch file per fuzzing process for code that reads its input from a path. It lives in
// memory (/dev/shm) where there is one, so that every run does not wait for a disk.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace dimchain::fuzz {

inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A new empty folder "<prefix>-XXXXXX" inside `parent`.
inline std::string NewFolderIn(const std::filesystem::path& parent, const std::string& prefix) {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> letter('a', 'z');
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix + "-";
        for (int i = 0; i < 6; ++i) {
            name += static_cast<char>(letter(generator));
        }
        std::error_code error;
        if (std::filesystem::create_directory(parent / name, error)) {
            return (parent / name).string();
        }
    }
    std::abort();
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code error;
        const bool shm = std::filesystem::is_directory("/dev/shm", error);
        path_ = NewFolderIn(
            shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path(),
            "dcfuzz");
    }
    ~ScratchFolder() {
        for (const std::string& name : names_) {
            std::remove(PathOf(name).c_str());
        }
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // `name` in the folder; the folder removes it when the process ends.
    std::string File(const std::string& name) {
        names_.push_back(name);
        return PathOf(name);
    }

    static void Write(const std::string& path, std::string_view bytes) {
        FILE* file = std::fopen(path.c_str(), "wb");
        Require(file != nullptr);
        Require(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
        Require(std::fclose(file) == 0);
    }

private:
    std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

    std::string path_;
    std::vector<std::string> names_;
};

}  // namespace dimchain::fuzz
