// The bytes a document was read from. A file is read straight into a buffer of its size that is
// never filled beforehand: a drawing of hundreds of megabytes is then written to memory once.
// The bytes are copied rather than mapped: a mapped file that another program rewrites or cuts
// short while the drawing is open would change the document's bytes under it, or end the
// program at the first look at a page that is gone.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace nimbor::dxf {

class FileBytes {
public:
    static constexpr size_t kBytesPerReader = size_t{32} << 20;

    FileBytes() = default;
    explicit FileBytes(std::string bytes) : owned_(std::move(bytes)) {}

    // Reads the first `size` bytes of the file (its size when it was looked at); false with
    // *error set when it cannot be opened or holds fewer. A large file is read in parts of about
    // `bytes_per_reader` by up to eight threads: most of the time goes to the kernel filling
    // fresh pages, which threads do side by side.
    bool Read(const std::string& path, size_t size, std::string* error,
              size_t bytes_per_reader = kBytesPerReader);

    std::string_view View() const {
        return raw_ ? std::string_view(raw_.get(), rawSize_) : std::string_view(owned_);
    }

private:
    std::string owned_;
    std::unique_ptr<char[]> raw_;
    size_t rawSize_ = 0;
};

}  // namespace nimbor::dxf
