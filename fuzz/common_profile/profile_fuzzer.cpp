// Reads arbitrary bytes as a profile file, then rewrites one value and deletes one section,
// checking after each step what the store promises: an unchanged UTF-8 file writes back byte
// for byte, a written value reads back from the rewritten bytes, the section's other keys
// keep their values, rewriting one key changes no other line of the file, and a deleted
// section is gone.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/profile_file.h"

namespace {

// Names the broken promise by its line, so that a crash tells what went wrong.
void RequireAt(bool condition, int line) {
    if (!condition) {
        std::fprintf(stderr, "profile_fuzzer.cpp:%d: check failed\n", line);
        std::abort();
    }
}
#define Require(condition) RequireAt((condition), __LINE__)

}  // namespace

namespace {

using dimchain::ProfileFile;

// Names as the store compares them: without surrounding blanks, ASCII letters folded.
std::string Folded(const std::string& name) {
    const size_t first = name.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    std::string folded = name.substr(first, name.find_last_not_of(" \t") - first + 1);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

// The lines of a file without their line ends (and without the byte order mark, which belongs
// to no line).
std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start < bytes.size()) {
        const size_t newline = bytes.find('\n', start);
        if (newline == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        std::string line = bytes.substr(start, newline - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = newline + 1;
    }
    return lines;
}

// A rewritten key changes its own line and nothing else; a new key (and its new section) adds
// lines in one place and changes no line that was there.
void CheckOtherLinesUnchanged(const ProfileFile& original, const ProfileFile& changed,
                              bool keyExisted) {
    const std::vector<std::string> before = LinesOf(original.ToBytes());
    const std::vector<std::string> after = LinesOf(changed.ToBytes());
    if (keyExisted) {
        Require(after.size() == before.size());
        size_t differing = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            differing += before[i] != after[i] ? 1 : 0;
        }
        Require(differing <= 1);
        return;
    }
    Require(after.size() > before.size() && after.size() <= before.size() + 2);
    const size_t added = after.size() - before.size();
    size_t first = 0;
    while (first < before.size() && before[first] == after[first]) {
        ++first;
    }
    for (size_t i = first; i < before.size(); ++i) {
        Require(before[i] == after[i + added]);
    }
}

void CheckRewrite(const ProfileFile& original, const std::string& section, const std::string& key,
                  const std::string& value) {
    ProfileFile changed = original;
    if (!changed.SetValue(section, key, value)) {
        Require(changed.ToBytes() == original.ToBytes());
        return;
    }
    const ProfileFile reread = ProfileFile::FromBytes(changed.ToBytes());
    Require(reread.GetValue(section, key) == value);
    CheckOtherLinesUnchanged(original, changed, original.GetValue(section, key).has_value());
    for (const std::string& other : original.KeyNames(section)) {
        if (Folded(other) != Folded(key)) {
            Require(reread.GetValue(section, other) == original.GetValue(section, other));
        }
    }
}

void CheckDelete(const ProfileFile& original, const std::string& section) {
    ProfileFile changed = original;
    changed.DeleteSection(section);
    Require(!changed.HasSection(section));
    Require(!ProfileFile::FromBytes(changed.ToBytes()).HasSection(section));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string section = provider.ConsumeRandomLengthString(16);
    const std::string key = provider.ConsumeRandomLengthString(16);
    const std::string value = provider.ConsumeRandomLengthString(64);
    const std::string bytes = provider.ConsumeRemainingBytesAsString();

    const ProfileFile file = ProfileFile::FromBytes(bytes);
    // Unchanged UTF-8 comes back as it was; converted text is UTF-8 and stable from then on.
    if (!file.wasLegacyEncoded()) {
        Require(file.ToBytes() == bytes);
    } else {
        const ProfileFile converted = ProfileFile::FromBytes(file.ToBytes());
        Require(!converted.wasLegacyEncoded());
        Require(converted.ToBytes() == file.ToBytes());
    }
    for (const std::string& name : file.KeyNames(section)) {
        Require(file.GetValue(section, name).has_value());
    }
    CheckRewrite(file, section, key, value);
    CheckDelete(file, section);
    return 0;
}
