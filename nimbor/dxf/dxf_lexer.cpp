#include "nimbor/dxf/dxf_lexer.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "nimbor/dxf/dxf_text.h"

namespace nimbor::dxf {
namespace {

constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

struct Line {
    size_t begin;
    size_t content_end;  // before the line end
    size_t end;          // after the line end
};

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr uint64_t kFeeds = 0x0A0A0A0A0A0A0A0Aull;

// The high bit of each byte of the word set exactly where the byte is a line feed.
uint64_t LineFeedBits(const char* at) {
    uint64_t word;
    std::memcpy(&word, at, 8);
    const uint64_t x = word ^ kFeeds;  // a line feed is now a zero byte
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the lowest set bit of a word must be its first byte");

// The first line feed from `from`, or the size when there is none. Most lines are a few bytes
// long: they are looked through eight bytes at a time, longer ones by memchr.
size_t LineFeedFrom(std::string_view bytes, size_t from) {
    constexpr size_t kShortLine = 32;
    size_t at = from;
    for (; at + 8 <= bytes.size() && at - from < kShortLine; at += 8) {
        if (const uint64_t bits = LineFeedBits(bytes.data() + at)) {
            return at + static_cast<size_t>(__builtin_ctzll(bits) / 8);
        }
    }
    const void* found = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
    return found == nullptr ? bytes.size() : static_cast<const char*>(found) - bytes.data();
}

Line LineAt(std::string_view bytes, size_t begin) {
    const size_t newline = LineFeedFrom(bytes, begin);
    if (newline == bytes.size()) {
        return {begin, bytes.size(), bytes.size()};
    }
    size_t content_end = newline > begin && bytes[newline - 1] == '\r' ? newline - 1 : newline;
    return {begin, content_end, newline + 1};
}

std::string LineError(size_t line_number, const std::string& message) {
    return "строка " + std::to_string(line_number) + ": " + message;
}

// The common code line: leading spaces and at most five digits. False leaves every other form,
// and every error, to the full reading.
bool ParsePlainCode(std::string_view text, int& code) {
    size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    const size_t digits = text.size() - at;
    if (digits == 0 || digits > 5) {
        return false;
    }
    int value = 0;
    for (; at < text.size(); ++at) {
        const unsigned digit = static_cast<unsigned char>(text[at]) - '0';
        if (digit > 9) {
            return false;
        }
        value = value * 10 + static_cast<int>(digit);
    }
    if (value > 32767) {
        return false;
    }
    code = value;
    return true;
}

// The group code of a code line, or an error text.
bool ParseCode(std::string_view text, int& code, std::string& why) {
    if (ParsePlainCode(text, code)) {
        return true;
    }
    std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty()) {
        why = "пустая строка вместо кода группы";
        return false;
    }
    auto value = ParseInteger(trimmed);
    if (!value) {
        why = "код группы не число: \"" + std::string(trimmed.substr(0, 40)) + "\"";
        return false;
    }
    if (*value < -32768 || *value > 32767) {
        why = "код группы вне допустимых пределов: " + std::string(trimmed.substr(0, 40));
        return false;
    }
    code = static_cast<int>(*value);
    return true;
}

// Line ends in the bytes, eight bytes at a time: a call to memchr per line of a few bytes took
// longer than the count itself.
size_t CountLineFeeds(std::string_view bytes) {
    size_t count = 0;
    size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        // One bit a byte at most: a multiplication adds them up (a portable build has no
        // population-count instruction).
        count += static_cast<size_t>(
            ((LineFeedBits(bytes.data() + at) >> 7) * 0x0101010101010101ull) >> 56);
    }
    for (; at < bytes.size(); ++at) {
        count += bytes[at] == '\n' ? 1 : 0;
    }
    return count;
}

bool IsEof(std::string_view value) {
    return TrimBlanks(value) == "EOF";
}

}  // namespace

void FilePairs::Allocate(size_t pairs) {
    // One more start than pairs: where the last pair ends.
    starts_.reset(new uint32_t[pairs + 1]);
    codes_.reset(new int16_t[pairs + 1]);
    capacity_ = pairs;
    size_ = 0;
}

void FilePairs::Close(size_t pairs, uint32_t end) {
    if (starts_ == nullptr) {
        Allocate(0);
    }
    size_ = pairs;
    starts_[pairs] = end;
}

uint32_t FilePairs::ValueBegin(size_t index, std::string_view bytes) const {
    // Code lines are a few bytes long: a plain loop beats a call to memchr.
    uint32_t at = starts_[index];
    while (bytes[at] != '\n') {
        ++at;
    }
    return at + 1;
}

// The reader's line end: LF or CR LF; the file's last line may have none.
uint8_t FilePairs::ValueEol(std::string_view bytes, uint32_t value_begin, uint32_t end) {
    if (end == value_begin || bytes[end - 1] != '\n') {
        return 0;
    }
    return end - 1 > value_begin && bytes[end - 2] == '\r' ? 2 : 1;
}

Pair FilePairs::At(size_t index, std::string_view bytes) const {
    Pair pair;
    pair.begin = starts_[index];
    pair.value_begin = ValueBegin(index, bytes);
    pair.end = starts_[index + 1];
    pair.code = codes_[index];
    pair.value_eol = ValueEol(bytes, pair.value_begin, pair.end);
    return pair;
}

std::string_view FilePairs::Value(size_t index, std::string_view bytes) const {
    const uint32_t value_begin = ValueBegin(index, bytes);
    const uint32_t end = starts_[index + 1];
    return bytes.substr(value_begin, end - ValueEol(bytes, value_begin, end) - value_begin);
}

namespace {

// The pairs whose code lines begin in one stretch of the file: [first_pair, end_pair) of the
// pairs all stretches fill.
struct Stretch {
    size_t first_pair = 0;
    size_t end_pair = 0;
    bool has_eof = false;
    size_t end = 0;  // where the last pair read ends
    std::string error;
};

// Reads the pairs whose code lines begin in [position, limit) into `pairs` from index
// `pairs_before`, the number of pairs before `position` (also for line numbers and the first
// pair's start).
Stretch ReadStretch(std::string_view bytes, size_t position, size_t limit, size_t pairs_before,
                    size_t first_nul, FilePairs& pairs) {
    Stretch out;
    out.first_pair = pairs_before;
    size_t pair_count = pairs_before;
    while (position < limit) {
        size_t code_line_number = 2 * pair_count + 1;
        Line code_line = LineAt(bytes, position);
        size_t code_start = pair_count == 0 ? 0 : position;
        if (code_line.end == bytes.size() &&
            TrimBlanks(bytes.substr(code_line.begin, code_line.content_end - code_line.begin))
                .empty()) {
            break;  // blank last line: treated as part of the tail
        }
        if (first_nul < code_line.end) {
            out.error = LineError(code_line_number, "нулевой байт в файле");
            return out;
        }
        int code = 0;
        std::string why;
        if (!ParseCode(bytes.substr(code_line.begin, code_line.content_end - code_line.begin), code,
                       why)) {
            out.error = LineError(code_line_number, why);
            return out;
        }
        if (code_line.end == bytes.size()) {
            out.error = LineError(code_line_number, "код группы без значения (файл обрезан)");
            return out;
        }
        Line value_line = LineAt(bytes, code_line.end);
        if (first_nul < value_line.end) {
            out.error = LineError(code_line_number + 1, "нулевой байт в файле");
            return out;
        }
        pairs.Set(pair_count, static_cast<uint32_t>(code_start), code);
        ++pair_count;
        out.end_pair = pair_count;
        position = value_line.end;
        if (code == 0 &&
            IsEof(bytes.substr(value_line.begin, value_line.content_end - value_line.begin))) {
            out.has_eof = true;
            break;
        }
    }
    out.end = position;
    out.end_pair = pair_count;
    return out;
}

template <class Work>
void InThreads(size_t count, const Work& work) {
    std::vector<std::thread> threads;
    for (size_t k = 1; k < count; ++k) {
        threads.emplace_back(work, k);
    }
    work(size_t{0});
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// A large file is cut at line starts into stretches read at once. Counting the lines of every
// stretch first tells each where its pairs begin: a stretch that starts on a value line leaves
// that line to the pair before it. The stretches are then joined in order up to the first error
// or EOF, so the result is the one a reading from the start gives. Two lines make a pair, so
// the line counts also tell where in `pairs` each stretch's pairs go: they are allocated once
// for every line of the file and filled in place.
std::vector<Stretch> ReadStretches(std::string_view bytes, size_t position, size_t first_nul,
                                   size_t bytes_per_stretch, FilePairs& pairs) {
    const size_t count =
        std::clamp<size_t>(bytes.size() / std::max<size_t>(bytes_per_stretch, 1), 1, 8);
    std::vector<size_t> bounds{position};
    for (size_t k = 1; k < count; ++k) {
        const size_t feed = LineFeedFrom(bytes, std::max(bounds.back(), k * bytes.size() / count));
        bounds.push_back(feed == bytes.size() ? feed : feed + 1);
    }
    bounds.push_back(bytes.size());
    std::vector<size_t> feeds(count);
    InThreads(count, [&](size_t k) {
        feeds[k] = CountLineFeeds(bytes.substr(bounds[k], bounds[k + 1] - bounds[k]));
    });
    size_t lines = 0;
    for (size_t k = 0; k < count; ++k) {
        lines += feeds[k];
    }
    pairs.Allocate(lines / 2 + 1);  // the last line may lack its line feed
    std::vector<Stretch> stretches(count);
    InThreads(count, [&](size_t k) {
        size_t lines_before = 0;
        for (size_t j = 0; j < k; ++j) {
            lines_before += feeds[j];
        }
        size_t start = bounds[k];
        if (lines_before % 2 == 1 && start < bounds[k + 1]) {
            start = LineAt(bytes, start).end;  // the value line of the pair before
        }
        stretches[k] =
            ReadStretch(bytes, start, bounds[k + 1], (lines_before + 1) / 2, first_nul, pairs);
    });
    return stretches;
}

}  // namespace

LexResult SplitIntoPairs(std::string_view bytes, size_t bytes_per_stretch) {
    LexResult result;
    if (bytes.size() > kMaxFileSize) {
        result.error = "файл слишком велик (" + std::to_string(bytes.size()) + " байт)";
        return result;
    }
    if (bytes.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
        result.error =
            "строка 1: двоичный DXF не поддерживается; сохраните чертеж как текстовый (ASCII) DXF";
        return result;
    }
    // NUL bytes never occur in an ASCII drawing before its end; one means a damaged or non-DXF
    // file. Bytes after EOF are only kept, not read, so padding there is tolerated.
    const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
    size_t first_nul = nul ? static_cast<const char*>(nul) - bytes.data() : bytes.size();

    size_t position = 0;
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        position = kUtf8Bom.size();  // kept as part of the first pair's code line
    }
    std::vector<Stretch> stretches =
        ReadStretches(bytes, position, first_nul, bytes_per_stretch, result.pairs);
    size_t pairs = 0;
    for (size_t k = 0; k < stretches.size(); ++k) {
        const Stretch& stretch = stretches[k];
        if (k > 0 && stretch.end_pair == stretch.first_pair && stretch.error.empty() &&
            !stretch.has_eof) {
            continue;  // no code line begins in it: the pairs before end where they end
        }
        if (!stretch.error.empty()) {
            result.error = stretch.error;
            return result;
        }
        pairs = stretch.end_pair;
        position = stretch.end;
        if (stretch.has_eof) {
            result.has_eof = true;
            break;
        }
    }
    result.pairs.Close(pairs, static_cast<uint32_t>(position));
    result.tail_begin = static_cast<uint32_t>(position);
    return result;
}

}  // namespace nimbor::dxf
