#include "nimbor/dxf/file_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "nimbor/dxf/system_error_text.h"

namespace nimbor::dxf {

bool FileBytes::Read(const std::string& path, size_t size, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = "Не удалось открыть " + path + ": " + SystemErrorText(errno);
        return false;
    }
    std::unique_ptr<char[]> buffer(new char[size]);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer.get() + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got != size) {
        *error = "Не удалось прочитать " + path;
        return false;
    }
    raw_ = std::move(buffer);
    rawSize_ = size;
    owned_.clear();
    return true;
}

}  // namespace nimbor::dxf
