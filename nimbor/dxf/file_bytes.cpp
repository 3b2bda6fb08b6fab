#include "nimbor/dxf/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include "base/platform.h"
#include "nimbor/dxf/system_error_text.h"

namespace nimbor::dxf {

bool FileBytes::Read(const std::string& path, size_t size, std::string* error,
                     size_t bytes_per_reader) {
    dimchain::base::ReadOnlyFile file;
    if (!file.Open(path)) {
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
        done[k] = file.ReadAt(buffer.get() + from, to - from, from) ? 1 : 0;
    };
    std::vector<std::thread> threads;
    for (size_t k = 1; k < readers; ++k) {
        threads.emplace_back(read, k);
    }
    read(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
    file.Close();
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
