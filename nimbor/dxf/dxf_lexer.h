// Splits the bytes of an ASCII DXF file into group-code pairs without copying them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nimbor::dxf {

// One group-code pair: the code line and the value line, each with its own line end, kept as
// offsets into a byte store. The value is [value_begin, value_end); the pair's bytes, padding
// and line ends included, are [begin, end).
struct Pair {
    uint32_t begin = 0;
    uint32_t value_begin = 0;
    uint32_t end = 0;
    int16_t code = 0;
    uint8_t store = 0;      // 0: the file's bytes; 1: bytes made while editing
    uint8_t value_eol = 0;  // length of the value line's line end (0, 1 or 2)

    uint32_t value_end() const { return end - value_eol; }
};

// The pairs of a file as read, six bytes each: where each pair starts and its group code. The
// rest of a pair is found in the file's bytes when asked for: its value line begins after the
// first LF of its code line (a code line always has one), and the pair ends where the next one
// begins. Sixteen bytes a pair would take more memory than the file itself.
class FilePairs {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int Code(size_t index) const { return codes_[index]; }
    const int16_t* Codes() const { return codes_.get(); }
    uint32_t Begin(size_t index) const { return starts_[index]; }
    uint32_t End(size_t index) const { return starts_[index + 1]; }
    // The pair in full; `bytes` are the bytes the pairs were read from.
    Pair At(size_t index, std::string_view bytes) const;
    // The value without its line end.
    std::string_view Value(size_t index, std::string_view bytes) const;

    // Room for `pairs` pairs, left unfilled: the stretches of a large file fill their own parts
    // of it side by side, each page written once by the thread that reads its pairs.
    void Allocate(size_t pairs);
    size_t Capacity() const { return capacity_; }
    // Sets the pair at `index` < Capacity(); distinct indices may be set from distinct threads.
    void Set(size_t index, uint32_t begin, int code) {
        starts_[index] = begin;
        codes_[index] = static_cast<int16_t>(code);
    }
    // The first `pairs` pairs are the file's, the last ending at `end`; called once, at the end.
    void Close(size_t pairs, uint32_t end);

private:
    uint32_t ValueBegin(size_t index, std::string_view bytes) const;
    static uint8_t ValueEol(std::string_view bytes, uint32_t value_begin, uint32_t end);

    std::unique_ptr<uint32_t[]> starts_;  // one more than there are pairs once closed
    std::unique_ptr<int16_t[]> codes_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

struct LexResult {
    FilePairs pairs;  // up to and including "0 EOF" when present
    bool has_eof = false;
    uint32_t tail_begin = 0;  // bytes after the EOF pair (kept as they are)
    std::string error;        // empty on success; one line with the line number
};

// Largest file the offsets can address.
constexpr size_t kMaxFileSize = 0x7FFF0000u;

// A file larger than this is read in stretches of about this size at once, up to eight.
constexpr size_t kBytesPerStretch = size_t{16} << 20;

// Reads bytes as a sequence of pairs. Line ends are LF or CR LF, mixed freely; a lone CR is part
// of the line. The last value line may lack its line end. The result does not depend on
// `bytes_per_stretch`.
LexResult SplitIntoPairs(std::string_view bytes, size_t bytes_per_stretch = kBytesPerStretch);

}  // namespace nimbor::dxf
