#pragma once
// An INI ("private profile") file kept as its lines, so that a rewrite changes only the lines
// it must: other keys, sections, comments, blank lines, line ends and order stay as they were.
//
// Lookup rules, as the settings and calculation files rely on them:
// - section and key names compare case-insensitively (ASCII letters only) and without the
//   spaces or tabs around them; the first section of a name and the first key of a name in
//   it win, later duplicates are ignored;
// - a line whose first non-blank character is ';' is a comment;
// - a key line is any other line with '=' inside a section; lines without '=', comments and
//   lines before the first section header are ignored (but kept verbatim);
// - a value is what follows the first '=' of its line without the blanks around it and without
//   one pair of enclosing quotes (single or double), as the platform's profile store reads it;
//   a value that would lose blanks or quotes that way is written in double quotes.
// Text is UTF-8 inside. Each line is decoded by itself: a valid UTF-8 line is taken as it is,
// any other line as Windows-1251 and converted; every save writes the whole file in UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
    // Replaces the file as base::ReplaceFileContents does: the old file stays whole when the save
    // fails, a write-protected file is not replaced, a symbolic link is written through.
    bool Save(const std::string& path) const;

    // Whether some line was converted from Windows-1251.
    bool wasLegacyEncoded() const { return legacyEncoded_; }
    // False for bytes that are no text file at all (UTF-16, binary data): such a file is no
    // settings or calculation file and must not be overwritten as one.
    bool holdsText() const { return holdsText_; }

    // A section or key name as lookups compare it: trimmed, ASCII letters in lower case. Two
    // names with the same folded form are one key to the platform.
    static std::string FoldedName(std::string_view name);

    std::optional<std::string> GetValue(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    // Key names of the section in file order, as spelled in the file, each name once.
    std::vector<std::string> KeyNames(std::string_view section) const;
    // The keys of KeyNames with the values GetValue gives them, read in one pass over the
    // section (a calculation file's section holds one key per link).
    std::vector<std::pair<std::string, std::string>> KeyValues(std::string_view section) const;

    // Replaces the value in place, or adds the key at the end of its section, or adds the
    // section at the end of the file. Refuses (returns false, nothing changed) names and
    // values that could not be read back as written: empty names, line breaks anywhere, '='
    // in a key, ']' in a section name, a key starting with '[' or ';', text that is not UTF-8.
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
    bool holdsText_ = true;
};

}  // namespace dimchain
