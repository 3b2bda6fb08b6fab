#pragma once
// An INI ("private profile") file kept as its lines, so that a rewrite changes only the lines
// it must: other keys, sections, comments, blank lines, line ends and order stay as they were.
//
// Lookup rules, as the settings and calculation files rely on them:
// - section and key names compare case-insensitively (ASCII letters only) and without the
//   spaces or tabs around them; the first section of a name and the first key of a name in
//   it win, later duplicates are ignored;
// - a key line is any line with '=' inside a section; lines without '=' and lines before the
//   first section header are ignored (but kept);
// - a value is everything after the first '=' of its line, exactly as stored.
// Text is UTF-8 inside; a file that is not valid UTF-8 is taken as Windows-1251 and converted,
// and every save writes the whole file in UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dimchain {

class ProfileFile {
public:
    enum class LoadStatus {
        kLoaded,
        kMissing,     // no such file: the store is empty, and a save creates it
        kUnreadable,  // the file exists but cannot be read: the store is empty, do not save
    };

    static ProfileFile FromBytes(std::string_view bytes);
    LoadStatus Load(const std::string& path);

    std::string ToBytes() const;
    // Replaces the file as WriteFileAtomically does: the old file stays whole when the save
    // fails, a write-protected file is not replaced, a symbolic link is written through.
    bool Save(const std::string& path) const;

    bool wasLegacyEncoded() const { return legacyEncoded_; }

    std::optional<std::string> GetValue(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    // Key names of the section in file order, as spelled in the file, each name once.
    std::vector<std::string> KeyNames(std::string_view section) const;

    // Replaces the value in place, or adds the key at the end of its section, or adds the
    // section at the end of the file. Refuses (returns false, nothing changed) names and
    // values that could not be read back as written: empty names, line breaks anywhere, '='
    // in a key, ']' in a section name, a key starting with '[', text that is not UTF-8.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes every section of that name with all its lines; returns whether one was found.
    bool DeleteSection(std::string_view section);

private:
    enum class LineKind { kOther, kSection, kKey };
    struct Line {
        std::string text;  // without its line end
        std::string eol;   // "\n", "\r\n", or "" for a last line without one
        LineKind kind = LineKind::kOther;
        std::string foldedName;  // section or key name, trimmed and lower-cased
    };
    struct Range {
        size_t header;  // index of the section header line
        size_t end;     // one past the section's last line
    };

    static Line MakeLine(std::string text, std::string eol);
    std::optional<Range> FindSection(std::string_view foldedSection) const;
    std::optional<size_t> FindKey(const Range& range, std::string_view foldedKey) const;
    std::string DefaultEol() const;
    void InsertLine(size_t position, std::string text);

    std::vector<Line> lines_;
    bool legacyEncoded_ = false;
    bool hasByteOrderMark_ = false;
};

}  // namespace dimchain
