#include "nimbor/dxf/file_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include "nimbor/dxf/system_error_text.h"

namespace nimbor::dxf {

namespace {

// Reads [offset, offset + size) of the file into `into`; false when it holds fewer bytes.
bool ReadPart(int fd, char* into, size_t size, off_t offset) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, into + got, size - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool FileBytes::Read(const std::string& path, size_t size, std::string* error,
                     size_t bytes_per_reader) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = "Не удалось открыть " + path + ": " + SystemErrorText(errno);
        return false;
    }
    std::unique_ptr<char[]> buffer(new char[size]);
    const size_t readers = std::clamp<size_t>(size / std::max<size_t>(bytes_per_reader, 1), 1, 8);
    const size_t part = (size + readers - 1) / readers;
    std::vector<char> done(readers, 0);
    auto read = [&](size_t k) {
        const size_t from = std::min(size, k * part);
        const size_t to = std::min(size, from + part);
        done[k] = ReadPart(fd, buffer.get() + from, to - from, static_cast<off_t>(from)) ? 1 : 0;
    };
    std::vector<std::thread> threads;
    for (size_t k = 1; k < readers; ++k) {
        threads.emplace_back(read, k);
    }
    read(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
    ::close(fd);
    if (std::find(done.begin(), done.end(), 0) != done.end()) {
        *error = "Не удалось прочитать " + path;
        return false;
    }
    raw_ = std::move(buffer);
    rawSize_ = size;
    owned_.clear();
    return true;
}

}  // namespace nimbor::dxf
