#pragma once
// One scratch file per fuzzing process for code that reads its input from a path. It lives in
// memory (/dev/shm) where there is one, so that every run does not wait for a disk.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace dimchain::fuzz {

inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/dcfuzz-XXXXXX";
        Require(::mkdtemp(pattern.data()) != nullptr);
        path_ = pattern;
    }
    ~ScratchFolder() {
        for (const std::string& name : names_) {
            std::remove(PathOf(name).c_str());
        }
        ::rmdir(path_.c_str());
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
