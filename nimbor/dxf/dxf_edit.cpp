// Changing records: group values, group lists and the header. A changed record gets its own
// list of pairs; the pairs it keeps still point at the file's bytes, so only what was really
// changed is written anew.
#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include "nimbor/dxf/dxf_document.h"
#include "nimbor/dxf/dxf_own_groups.h"

namespace nimbor::dxf {

// Gives a record its own editable pair list on first use and returns that same list afterwards. A
// negative `owned` means the pairs are still read from `pairs_`; otherwise it is an index into
// `owned_`. A caller that changes the list's length must store the new size in the record's
// `count`, as InsertGroups, RemoveGroups and ReplaceGroups do.
std::vector<Pair>& Document::MutablePairs(RecordId id) {
    Record& record = At(id);
    if (record.owned < 0) {
        std::vector<Pair> copied;
        copied.reserve(record.count);
        for (size_t i = 0; i < record.count; ++i) {
            copied.push_back(pairs_.At(record.first + i, bytes_));
        }
        owned_.push_back(std::move(copied));
        record.owned = static_cast<int32_t>(owned_.size() - 1);
        // `first` counted from the start of `pairs_`; an owned list starts at 0. `count` stays,
        // since the copy has the same length.
        record.first = 0;
    }
    modified_ = true;
    std::vector<Pair>& pairs = owned_[record.owned];
    GiveFreshHandleIfDuplicate(id, pairs);
    return pairs;
}

// Runs on each MutablePairs call, so a record marked as sharing its handle gets a new one with its
// first change. The old handle's entry in `handle_index_` is left as it is.
void Document::GiveFreshHandleIfDuplicate(RecordId id, std::vector<Pair>& pairs) {
    Record& record = records_[id];
    if (!record.duplicate_handle || record.fresh_handle_given) {
        return;
    }
    // Set before the search, so a record in which no handle is found isn't searched again.
    record.fresh_handle_given = true;
    // DIMSTYLE records carry their handle in group 105 instead of 5.
    int code = Type(id) == "DIMSTYLE" ? 105 : 5;
    auto index = Find(id, code);
    if (!index) {
        return;
    }
    std::string handle = NewHandle();
    pairs[*index] = WithValue(pairs[*index], handle);
    handle_index_.Set(*ParseHandle(handle), id);
}

// Takes the look of new groups from the record's first pair, so that inserted lines match their
// neighbours in line end and code padding.
Document::LineStyle Document::StyleOf(RecordId id) const {
    const Pair first = PairAt(id, 0);
    std::string_view code_line = CodeLine(first);
    LineStyle style;
    style.eol = code_line.size() >= 2 && code_line[code_line.size() - 2] == '\r' ? "\r\n" : "\n";
    std::string_view content = code_line.substr(0, code_line.size() - style.eol.size());
    // The file's first code line may include the UTF-8 byte order mark. Left in, it would hide the
    // leading space tested next and add three to the width.
    if (content.size() >= 3 && content.substr(0, 3) == "\xEF\xBB\xBF") {
        content.remove_prefix(3);
    }
    // A padded code line sets the width: "  0" gives 3, so code 10 is later written as " 10",
    // while 1070 is already longer and stays unpadded.
    if (!content.empty() && content[0] == ' ') {
        style.code_width = static_cast<int>(content.size());
    }
    return style;
}

// Appends both lines to `edits_` and records their offsets, which stay valid as that string grows.
// `file_value` must already be in the file's encoding. With width 3 and LF, code 10 and value
// "1.5" add " 10\n1.5\n": `value_begin` is `begin` + 4 and `end` is `begin` + 8.
Pair Document::MakePair(int code, std::string_view file_value, const LineStyle& style) {
    std::string code_text = std::to_string(code);
    if (static_cast<int>(code_text.size()) < style.code_width) {
        code_text.insert(0, style.code_width - code_text.size(), ' ');
    }
    Pair pair;
    pair.store = 1;
    pair.code = static_cast<int16_t>(code);
    pair.begin = static_cast<uint32_t>(edits_.size());
    edits_ += code_text;
    edits_ += style.eol;
    pair.value_begin = static_cast<uint32_t>(edits_.size());
    edits_ += file_value;
    edits_ += style.eol;
    pair.end = static_cast<uint32_t>(edits_.size());
    pair.value_eol = static_cast<uint8_t>(style.eol.size());
    return pair;
}

Pair Document::WithValue(const Pair& pair, std::string_view file_value) {
    // Copied because the pair may itself lie in `edits_`, whose growth below could move the bytes.
    // Reusing the whole code line keeps its padding and line end.
    std::string code_line(CodeLine(pair));
    std::string eol = pair.value_eol == 2 ? "\r\n" : "\n";
    if (pair.value_eol == 0) {
        // The file's last line had no line end; the code line's serves.
        eol = code_line.size() >= 2 && code_line[code_line.size() - 2] == '\r' ? "\r\n" : "\n";
    }
    Pair made;
    made.store = 1;
    made.code = pair.code;
    made.begin = static_cast<uint32_t>(edits_.size());
    edits_ += code_line;
    made.value_begin = static_cast<uint32_t>(edits_.size());
    edits_ += file_value;
    edits_ += eol;
    made.end = static_cast<uint32_t>(edits_.size());
    made.value_eol = static_cast<uint8_t>(eol.size());
    return made;
}

std::vector<Pair> Document::EncodeGroups(const std::vector<Group>& groups, const LineStyle& style) {
    std::vector<Pair> pairs;
    pairs.reserve(groups.size());
    for (const Group& group : groups) {
        pairs.push_back(MakePair(group.code, codec_.Encode(group.value), style));
    }
    return pairs;
}

void Document::SetValueAt(RecordId id, size_t index, std::string_view value) {
    PairAt(id, index);  // range check before the record is copied
    std::vector<Pair>& pairs = MutablePairs(id);
    pairs[index] = WithValue(pairs[index], codec_.Encode(value));
}

void Document::SetValue(RecordId id, int code, std::string_view value) {
    if (auto index = Find(id, code)) {
        SetValueAt(id, *index, value);
    } else {
        // A missing code goes in before the extended data, which has to stay last in the record.
        InsertGroups(id, XDataStart(id), {{code, std::string(value)}});
    }
}

void Document::SetDouble(RecordId id, int code, double value) {
    SetValue(id, code, FormatDouble(value));
}

void Document::SetInteger(RecordId id, int code, long long value) {
    std::string text = std::to_string(value);
    if (auto index = Find(id, code)) {
        std::string_view old = RawValue(id, *index);
        // Keeps right-aligned numbers aligned: 12 replacing "     7" is written as "    12". A
        // number as long as the old text or longer gets no padding.
        if (!old.empty() && old[0] == ' ' && text.size() < old.size()) {
            text.insert(0, old.size() - text.size(), ' ');
        }
        SetValueAt(id, *index, text);
    } else {
        SetValue(id, code, text);
    }
}

void Document::SetPoint(RecordId id, int code, const Point3& point, bool with_z) {
    auto index = Find(id, code);
    size_t count = GroupCount(id);
    // Y counts as present just when it directly follows X; the same holds for Z after Y below.
    bool has_y = index && *index + 1 < count && CodeAt(id, *index + 1) == code + 10;
    if (!has_y) {
        // A lone X is removed and the whole point written in its place, so the coordinates end up
        // adjacent.
        if (index) {
            RemoveGroups(id, *index, 1);
        }
        std::vector<Group> groups{Group::Real(code, point.x), Group::Real(code + 10, point.y)};
        if (with_z) {
            groups.push_back(Group::Real(code + 20, point.z));
        }
        InsertGroups(id, index ? *index : XDataStart(id), groups);
        return;
    }
    SetValueAt(id, *index, FormatDouble(point.x));
    SetValueAt(id, *index + 1, FormatDouble(point.y));
    bool has_z = *index + 2 < count && CodeAt(id, *index + 2) == code + 20;
    // An existing Z is overwritten even when `with_z` is false; the flag decides only whether a
    // missing one is added.
    if (has_z) {
        SetValueAt(id, *index + 2, FormatDouble(point.z));
    } else if (with_z) {
        InsertGroups(id, *index + 2, {Group::Real(code + 20, point.z)});
    }
}

// Changes the first group with `code` after the named subclass marker and before the next marker.
// If there is none, the group is added at the end of that section. Returns false, changing
// nothing, when the marker is absent.
bool Document::SetValueInSubclass(RecordId id, std::string_view subclass, int code,
                                  std::string_view value) {
    std::optional<size_t> marker;
    std::optional<size_t> found;
    size_t end = XDataStart(id);
    ForEachOwnGroup(id, [&](size_t index, int at) {
        if (at == 100) {
            if (marker) {
                // The next marker closes the section. With the wanted marker at 3 and the next at
                // 6, a new group is inserted at 6, just ahead of that marker.
                end = index;
                return false;
            }
            if (TrimBlanks(RawValue(id, index)) == subclass) {
                marker = index;
            }
        } else if (marker && !found && at == code) {
            found = index;
        }
        return true;
    });
    if (!marker) {
        return false;
    }
    if (found) {
        SetValueAt(id, *found, value);
    } else {
        InsertGroups(id, end, {{code, std::string(value)}});
    }
    return true;
}

void Document::InsertGroups(RecordId id, size_t index, const std::vector<Group>& groups) {
    // Index 0 is the group that opens the record and must stay first; an index equal to the group
    // count appends.
    if (index == 0 || index > GroupCount(id)) {
        throw std::out_of_range("cannot insert groups at " + std::to_string(index));
    }
    std::vector<Pair> made = EncodeGroups(groups, StyleOf(id));
    std::vector<Pair>& pairs = MutablePairs(id);
    pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(index), made.begin(), made.end());
    At(id).count = static_cast<uint32_t>(pairs.size());
}

void Document::RemoveGroups(RecordId id, size_t index, size_t count) {
    // Comparing `count` with what remains after `index` avoids a sum that could overflow. With 5
    // groups and index 3, at most 2 can be removed.
    if (index == 0 || index > GroupCount(id) || count > GroupCount(id) - index) {
        throw std::out_of_range("cannot remove groups " + std::to_string(index) + " to " +
                                std::to_string(index + count));
    }
    if (count == 0) {
        return;
    }
    std::vector<Pair>& pairs = MutablePairs(id);
    auto first = pairs.begin() + static_cast<std::ptrdiff_t>(index);
    pairs.erase(first, first + static_cast<std::ptrdiff_t>(count));
    At(id).count = static_cast<uint32_t>(pairs.size());
}

size_t Document::RemoveCode(RecordId id, int code) {
    std::vector<size_t> found;
    ForEachOwnGroup(id, [&](size_t index, int at) {
        if (at == code) {
            found.push_back(index);
        }
        return true;
    });
    // Goes from back to front so that the indices still to come stay right: with 2 and 5 found,
    // removing 2 first would move the other to 4.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        RemoveGroups(id, *it, 1);
    }
    return found.size();
}

void Document::ReplaceGroups(RecordId id, const std::vector<Group>& groups_after_type) {
    std::vector<Pair> made = EncodeGroups(groups_after_type, StyleOf(id));
    std::vector<Pair>& pairs = MutablePairs(id);
    // Keeps just the opening group; everything after it, extended data included, gives way to the
    // new groups.
    pairs.resize(1);
    pairs.insert(pairs.end(), made.begin(), made.end());
    At(id).count = static_cast<uint32_t>(pairs.size());
}

// ---- header ----------------------------------------------------------------------------------

bool Document::SetHeaderVariable(std::string_view name, const std::vector<Group>& groups) {
    if (!header_) {
        return false;
    }
    RecordId header = *header_;
    size_t end = 0;
    auto index = HeaderVariableIndex(name, end);
    // `*index` is the group 9 with the name and `end` lies one past the variable's last value, so
    // a point at 40 to 43 has `end` 44 and 3 values.
    if (index && end - *index - 1 == groups.size()) {
        // Same shape: values are replaced in place so code lines keep their padding.
        for (size_t i = 0; i < groups.size(); ++i) {
            if (CodeAt(header, *index + 1 + i) != groups[i].code) {
                index.reset();
                break;
            }
        }
        if (index) {
            for (size_t i = 0; i < groups.size(); ++i) {
                // An equal value is skipped, so setting a variable to what it already holds leaves
                // its bytes untouched and doesn't mark the document as modified.
                if (RawValue(header, *index + 1 + i) != codec_.Encode(groups[i].value)) {
                    SetValueAt(header, *index + 1 + i, groups[i].value);
                }
            }
            return true;
        }
        // The mismatch cleared `index`, so the position is looked up again for the replacement
        // below.
        index = HeaderVariableIndex(name, end);
    }
    std::vector<Group> with_name{{9, std::string(name)}};
    with_name.insert(with_name.end(), groups.begin(), groups.end());
    if (index) {
        RemoveGroups(header, *index, end - *index);
        InsertGroups(header, *index, with_name);
    } else {
        InsertGroups(header, GroupCount(header), with_name);
    }
    return true;
}

// ---- handles ---------------------------------------------------------------------------------

// $HANDSEED names the next free handle; a new handle is the larger of it and the one after every
// handle in use, and the seed moves past it. A seed at the largest handle cannot move: the new
// handle then comes from below it and the seed stays as the file has it, since raising it would
// wrap around to 0 and hand out handles that are taken.
std::string Document::NewHandle() {
    constexpr unsigned long long kLast = std::numeric_limits<unsigned long long>::max();
    std::optional<unsigned long long> seed;
    if (auto text = HeaderValue("$HANDSEED")) {
        seed = ParseHandle(*text);
    }
    unsigned long long next = 0;
    if (max_handle_ < kLast) {
        next = max_handle_ + 1;
        // With 2F the highest handle, a seed of 40 gives 40 and moves to 41; a seed of 20 is
        // behind, so the result is 30 and the seed becomes 31.
        if (seed && *seed > next && *seed < kLast) {
            next = *seed;
        }
    } else {
        // Takes the lowest handle not in `handle_index_`. The result isn't entered there by this
        // method, so the caller has to do it before asking for another.
        for (next = 1; handle_index_.Contains(next); ++next) {
        }
    }
    max_handle_ = std::max(max_handle_, next);
    if (next < kLast && (!seed || *seed < kLast)) {
        SetHeaderVariable("$HANDSEED", {{5, FormatHandle(next + 1)}});
    }
    return FormatHandle(next);
}

}  // namespace nimbor::dxf
