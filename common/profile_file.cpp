/*
 * Keeps a profile file in memory as a list of lines, each classified once and carrying its folded
 * name. Bytes come in through Load or FromBytes, are split, decoded line by line and handed to
 * MakeLine; ToBytes joins the lines again for Save. Lookups fold the name they are given and
 * compare it with the stored folded names, first for a section range, then for a key inside it.
 * Edits work on the same list, so a range or index found earlier is valid only until the next
 * insertion or erasure.
 */
#include "common/profile_file.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_set>

#include "base/file_replace.h"
#include "base/platform.h"
#include "common/text_codec.h"

namespace dimchain {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

// Returns a view into the argument, so the caller must keep that text alive. Only spaces and tabs
// go; a stray CR stays part of the text.
std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// Bytes of multi-byte UTF-8 characters lie outside 'A'..'Z' and pass through unchanged, so
// non-ASCII names still differ by case.
std::string FoldCase(std::string_view s) {
    std::string folded(s);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

std::string FoldName(std::string_view name) {
    return FoldCase(Trim(name));
}

bool IsBlank(std::string_view s) {
    return s.find_first_not_of(kBlanks) == std::string_view::npos;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// MakeLine ends a section name at the first ']', so a name such as "a]b" would read back as "a".
bool IsWritableSection(std::string_view name) {
    return !Trim(name).empty() && !HasLineBreak(name) && name.find(']') == std::string_view::npos;
}

// The first character is tested after trimming because MakeLine skips leading blanks too: "  ;x"
// would come back as a comment and "  [x" as a section header.
bool IsWritableKey(std::string_view name) {
    const std::string_view trimmed = Trim(name);
    return !trimmed.empty() && !HasLineBreak(name) && name.find('=') == std::string_view::npos &&
           trimmed.front() != '[' && trimmed.front() != ';';
}

bool IsComment(std::string_view lead) {
    return !lead.empty() && lead.front() == ';';
}

// A value as the platform's profile store gives it: without the blanks around it and without one
// pair of enclosing quotes, single or double.
std::string_view ReadValue(std::string_view stored) {
    const std::string_view trimmed = Trim(stored);
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one. Both ends must be the same character, so "a' with mixed quotes is left as it
    // is.
    const bool quoted = trimmed.size() >= 2 && trimmed.front() == trimmed.back() &&
                        (trimmed.front() == '"' || trimmed.front() == '\'');
    return quoted ? trimmed.substr(1, trimmed.size() - 2) : trimmed;
}

// The text that reads back as `value`: the value itself, or the value in double quotes when its
// blanks or quotes would otherwise be taken away.
std::string StoredValue(std::string_view value) {
    // Tries the reading rule on the value itself. A value that already has quotes around it, such
    // as "a", would lose them, so it is stored as ""a"", from which ReadValue strips just the
    // outer pair.
    if (ReadValue(value) == value) {
        return std::string(value);
    }
    return "\"" + std::string(value) + "\"";
}

// Splits the bytes into lines (LF or CR LF) and decodes each line by itself: a line of
// Windows-1251 in a UTF-8 file leaves the other lines as they are.
struct RawLine {
    std::string text;
    std::string eol;
};

// Text and line end of all entries, joined in order, give the input back. A final newline adds no
// empty line after it: "a\n" is one line. A CR without LF stays in the text.
std::vector<RawLine> SplitLines(std::string_view rest) {
    std::vector<RawLine> lines;
    while (!rest.empty()) {
        const size_t newline = rest.find('\n');
        if (newline == std::string_view::npos) {
            lines.push_back({std::string(rest), ""});
            break;
        }
        // The first test keeps an LF at the very start of the rest from looking at the byte before
        // it.
        const bool crlf = newline > 0 && rest[newline - 1] == '\r';
        const size_t contentLength = crlf ? newline - 1 : newline;
        lines.push_back({std::string(rest.substr(0, contentLength)), crlf ? "\r\n" : "\n"});
        rest.remove_prefix(newline + 1);
    }
    return lines;
}

using FileHandle = std::unique_ptr<FILE, int (*)(FILE*)>;

// Reads the whole file; false on a read error.
bool ReadAll(FILE* file, std::string& bytes) {
    char buffer[1 << 16];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, count);
    }
    // fread returns zero both at the end of the file and on an error; only ferror tells them
    // apart.
    return std::ferror(file) == 0;
}

}  // namespace

ProfileFile::Line ProfileFile::MakeLine(std::string text, std::string eol) {
    Line line{std::move(text), std::move(eol), LineKind::kOther, {}};
    const std::string_view view = line.text;
    // For an empty or blank line the search gives npos, which substr would answer with an
    // exception; the minimum turns it into the line's length and so into an empty lead.
    const std::string_view lead =
        view.substr(std::min(view.find_first_not_of(kBlanks), view.size()));
    if (IsComment(lead)) {
        return line;
    }
    if (!lead.empty() && lead.front() == '[') {
        const std::string_view inside = lead.substr(1);
        line.kind = LineKind::kSection;
        // Without a closing ']' the rest of the line is the name: "[ Main" gives "main". Text
        // after the ']' is ignored but stays in the line.
        line.foldedName = FoldName(inside.substr(0, inside.find(']')));
        return line;
    }
    const size_t equals = view.find('=');
    // A line with nothing but blanks before its '=' has no key name and stays kOther. Only the
    // first '=' separates, so "a=b=c" is key "a" with value "b=c".
    if (equals != std::string_view::npos && !Trim(view.substr(0, equals)).empty()) {
        line.kind = LineKind::kKey;
        line.foldedName = FoldName(view.substr(0, equals));
    }
    return line;
}

ProfileFile ProfileFile::FromBytes(std::string_view bytes) {
    ProfileFile file;
    file.holdsText_ = LooksLikeText(bytes);
    std::string_view rest = bytes;
    // The mark must go before the lines are classified: left in place, it would precede the '[' of
    // a header on the first line, which would then not be recognised as a section.
    if (rest.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        file.hasByteOrderMark_ = true;
        rest.remove_prefix(kByteOrderMark.size());
    }
    for (RawLine& raw : SplitLines(rest)) {
        bool legacy = false;
        std::string text = DecodeFileText(raw.text, &legacy);
        file.legacyEncoded_ = file.legacyEncoded_ || legacy;
        file.lines_.push_back(MakeLine(std::move(text), std::move(raw.eol)));
    }
    return file;
}

ProfileFile::LoadStatus ProfileFile::Load(const std::string& path) {
    *this = ProfileFile{};
    std::error_code ec;
    const fs::file_status status = fs::status(fs::u8path(path), ec);
    // Tested before the error code, because a missing file may set that code as well and would
    // then be reported as unreadable.
    if (status.type() == fs::file_type::not_found) {
        return LoadStatus::kMissing;
    }
    // Only a regular file: a pipe or a device (/dev/zero) would block or never end.
    if (ec || status.type() != fs::file_type::regular) {
        return LoadStatus::kUnreadable;
    }
    FileHandle file(base::OpenFile(path, "rb"), &std::fclose);
    std::string bytes;
    // Bytes read before an error are dropped, so a partly read file never becomes the store.
    if (!file || !ReadAll(file.get(), bytes)) {
        return LoadStatus::kUnreadable;
    }
    *this = FromBytes(bytes);
    return LoadStatus::kLoaded;
}

std::string ProfileFile::ToBytes() const {
    std::string bytes;
    if (hasByteOrderMark_) {
        bytes += kByteOrderMark;
    }
    for (const Line& line : lines_) {
        bytes += line.text;
        bytes += line.eol;
    }
    return bytes;
}

bool ProfileFile::Save(const std::string& path) const {
    return base::ReplaceFileContents(path, ToBytes(), base::InPlaceRewrite::kWhereNoFileCanBeMade);
}

// Expects a name that is already folded. The range is half open and runs up to the next header or
// the end of the file: for the lines "[a]", "x=1", "", "[b]", section "a" gives header 0 and end
// 3.
std::optional<ProfileFile::Range> ProfileFile::FindSection(std::string_view foldedSection) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != LineKind::kSection || lines_[i].foldedName != foldedSection) {
            continue;
        }
        size_t end = i + 1;
        while (end < lines_.size() && lines_[end].kind != LineKind::kSection) {
            ++end;
        }
        return Range{i, end};
    }
    return std::nullopt;
}

// Starts below a header, which is why key lines before the first section are never found although
// MakeLine marks them as keys.
std::optional<size_t> ProfileFile::FindKey(const Range& range, std::string_view foldedKey) const {
    for (size_t i = range.header + 1; i < range.end; ++i) {
        if (lines_[i].kind == LineKind::kKey && lines_[i].foldedName == foldedKey) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ProfileFile::GetValue(std::string_view section,
                                                 std::string_view key) const {
    const auto range = FindSection(FoldName(section));
    if (!range) {
        return std::nullopt;
    }
    const auto index = FindKey(*range, FoldName(key));
    if (!index) {
        return std::nullopt;
    }
    const std::string_view text = lines_[*index].text;
    // A key line is sure to contain '=', so the search cannot fail here. "key=" gives an empty
    // string, which differs from the empty optional of a missing key.
    return std::string(ReadValue(text.substr(text.find('=') + 1)));
}

std::string ProfileFile::FoldedName(std::string_view name) {
    return FoldName(name);
}

bool ProfileFile::HasSection(std::string_view section) const {
    return FindSection(FoldName(section)).has_value();
}

std::vector<std::string> ProfileFile::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    const auto range = FindSection(FoldName(section));
    if (!range) {
        return names;
    }
    // A later duplicate is not a key of its own: lookups never reach it.
    std::unordered_set<std::string> seen;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        const Line& line = lines_[i];
        // insert reports true only for the first line with a given folded name, which is the one
        // FindKey would return.
        if (line.kind == LineKind::kKey && seen.insert(line.foldedName).second) {
            names.emplace_back(Trim(std::string_view(line.text).substr(0, line.text.find('='))));
        }
    }
    return names;
}

// Follows the duplicate rule of KeyNames and cuts values as GetValue does; a change to either must
// be made here too.
std::vector<std::pair<std::string, std::string>> ProfileFile::KeyValues(
    std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    const auto range = FindSection(FoldName(section));
    if (!range) {
        return entries;
    }
    std::unordered_set<std::string> seen;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::kKey && seen.insert(line.foldedName).second) {
            const std::string_view text = line.text;
            const size_t equals = text.find('=');
            entries.emplace_back(Trim(text.substr(0, equals)),
                                 std::string(ReadValue(text.substr(equals + 1))));
        }
    }
    return entries;
}

// The first line that has a line end decides, so a file with mixed ends gets new lines in the
// style of its beginning.
std::string ProfileFile::DefaultEol() const {
    for (const Line& line : lines_) {
        if (!line.eol.empty()) {
            return line.eol;
        }
    }
    return "\n";
}

void ProfileFile::InsertLine(size_t position, std::string text) {
    const std::string eol = DefaultEol();
    if (position > 0 && lines_[position - 1].eol.empty()) {
        // A last line ending in a lone CR would lose it to a plain LF on the next read.
        Line& previous = lines_[position - 1];
        const bool endsInCr = !previous.text.empty() && previous.text.back() == '\r';
        // With a plain LF, "a=1\r" would be written as "a=1\r\n" and its CR taken for part of the
        // line end. With CR LF the bytes are "a=1\r\r\n", and only the second CR is split off.
        previous.eol = endsInCr ? "\r\n" : eol;
    }
    // Shifts the lines from this position on and may move the whole vector, so references into it
    // do not survive this call.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position),
                  MakeLine(std::move(text), eol));
}

bool ProfileFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    // Bytes that are not UTF-8 would make the next load read the whole file as
    // Windows-1251 and garble every other non-ASCII value in it.
    const bool utf8 = IsValidUtf8(section) && IsValidUtf8(key) && IsValidUtf8(value);
    // All checks come before the first change, so a refusal leaves the lines untouched.
    if (!utf8 || !IsWritableSection(section) || !IsWritableKey(key) || HasLineBreak(value)) {
        return false;
    }
    const auto range = FindSection(FoldName(section));
    if (!range) {
        InsertLine(lines_.size(), "[" + std::string(Trim(section)) + "]");
        // The size is read again after the header went in, so the key lands below it.
        InsertLine(lines_.size(), std::string(Trim(key)) + "=" + StoredValue(value));
        return true;
    }
    if (const auto index = FindKey(*range, FoldName(key))) {
        // Keep the key as the file spells it, spaces included: only the value changes.
        Line& line = lines_[*index];
        // Everything up to the '=' is kept, so the stored kind and folded name still fit the line.
        // Setting 2 on " Key = 1" gives " Key =2": the blank after the '=' belongs to the old
        // value.
        line.text = line.text.substr(0, line.text.find('=') + 1) + StoredValue(value);
        return true;
    }
    // After the section's last non-blank line, so that blank lines stay between sections.
    size_t position = range->end;
    // For "[a]", "x=1", "", "[b]" the position goes from 3 to 2, before the blank line. The lower
    // bound keeps a section without keys from pushing the new line above its own header.
    while (position > range->header + 1 && IsBlank(lines_[position - 1].text)) {
        --position;
    }
    InsertLine(position, std::string(Trim(key)) + "=" + StoredValue(value));
    return true;
}

bool ProfileFile::DeleteSection(std::string_view section) {
    const std::string folded = FoldName(section);
    bool found = false;
    // Searches afresh after each erasure because the indexes have shifted. Comments and blank
    // lines up to the next header go with their section.
    while (const auto range = FindSection(folded)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
        found = true;
    }
    return found;
}

}  // namespace dimchain
