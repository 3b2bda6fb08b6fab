// XDATA of records and the APPID table that registers their application names.
#include <algorithm>

#include "nimbor/dxf/dxf_document.h"

namespace nimbor::dxf {
namespace {

// Longest string the format allows in one XDATA string group, in the file's bytes.
constexpr size_t kMaxXDataString = 255;
// Longest binary chunk (group 1004), in bytes; the file holds two hex digits per byte.
constexpr size_t kMaxXDataBinary = 127;

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
        if (upper(a[i]) != upper(b[i])) {
            return false;
        }
    }
    return true;
}

bool SetError(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

bool IsValidSymbolName(std::string_view name) {
    if (name.empty() || name.size() > kMaxXDataString) {
        return false;
    }
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F ||
            std::string_view("<>/\\\":;?*|,=`").find(c) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool IsHexText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

}  // namespace

std::vector<XDataBlock> Document::XData(RecordId id) const {
    std::vector<XDataBlock> blocks;
    size_t count = GroupCount(id);
    for (size_t i = XDataStart(id); i < count; ++i) {
        std::string value = codec_.Decode(RawValue(id, i));
        if (CodeAt(id, i) == 1001) {
            blocks.push_back({std::move(value), {}});
        } else {
            blocks.back().groups.push_back({CodeAt(id, i), std::move(value)});
        }
    }
    return blocks;
}

// Only the application asked for is decoded: most records carry none or other applications'.
std::optional<std::vector<Group>> Document::XData(RecordId id, std::string_view app) const {
    const Record& record = At(id);
    for (size_t i = XDataStart(id); i < record.count; ++i) {
        if (CodeIn(record, i) != 1001 ||
            !SameName(TrimBlanks(codec_.Decode(ValueIn(record, i))), app)) {
            continue;
        }
        std::vector<Group> groups;
        for (++i; i < record.count && CodeIn(record, i) != 1001; ++i) {
            groups.push_back({CodeIn(record, i), codec_.Decode(ValueIn(record, i))});
        }
        return groups;
    }
    return std::nullopt;
}

bool Document::ValidateXData(const std::vector<Group>& groups, std::string* error) const {
    int depth = 0;
    for (const Group& group : groups) {
        const std::string at = "группа XDATA " + std::to_string(group.code);
        if (group.code < 1000 || group.code > 1071 || group.code == 1001) {
            return SetError(error,
                            "код группы " + std::to_string(group.code) + " недопустим в XDATA");
        }
        if (group.code == 1000 || group.code == 1003) {
            size_t length = codec_.Encode(group.value).size();
            if (length > kMaxXDataString) {
                return SetError(
                    error, at + ": строка из " + std::to_string(length) + " байт (не более 255)");
            }
        } else if (group.code == 1002) {
            if (group.value == "{") {
                ++depth;
            } else if (group.value == "}" && depth > 0) {
                --depth;
            } else {
                return SetError(error, at + ": \"" + group.value + "\" вместо { или }");
            }
        } else if (group.code == 1004) {
            if (!IsHexText(group.value) || group.value.size() % 2 != 0 ||
                group.value.size() > 2 * kMaxXDataBinary) {
                return SetError(error, at + ": ожидаются двоичные данные не более 127 байт");
            }
        } else if (group.code == 1005) {
            if (!ParseHandle(group.value)) {
                return SetError(error, at + ": \"" + group.value + "\" не является дескриптором");
            }
        } else if (group.code >= 1010 && group.code <= 1059) {
            if (!ParseDouble(group.value)) {
                return SetError(error, at + ": \"" + group.value + "\" не является числом");
            }
        } else if (group.code >= 1060) {
            auto value = ParseInteger(group.value);
            long long limit = group.code == 1071 ? 2147483647LL : 32767LL;
            if (!value || *value > limit || *value < -limit - 1) {
                return SetError(error, at + ": \"" + group.value + "\" не является целым числом");
            }
        }
    }
    if (depth != 0) {
        return SetError(error, "XDATA: группа 1002 \"{\" не закрыта");
    }
    return true;
}

bool Document::SetXData(RecordId id, std::string_view app, const std::vector<Group>& groups,
                        std::string* error) {
    At(id);
    if (!ValidateXData(groups, error)) {
        return false;
    }
    if (!RegisterApp(app, error)) {
        return false;
    }
    std::vector<Group> block{{1001, std::string(app)}};
    block.insert(block.end(), groups.begin(), groups.end());
    std::vector<Pair> made = EncodeGroups(block, StyleOf(id));

    size_t count = GroupCount(id);
    size_t begin = count;
    size_t end = count;
    for (size_t i = XDataStart(id); i < count; ++i) {
        if (CodeAt(id, i) != 1001) {
            continue;
        }
        if (begin != count) {
            end = i;
            break;
        }
        if (SameName(TrimBlanks(codec_.Decode(RawValue(id, i))), app)) {
            begin = i;
        }
    }
    std::vector<Pair>& pairs = MutablePairs(id);
    auto first = pairs.begin() + static_cast<std::ptrdiff_t>(begin);
    pairs.erase(first, pairs.begin() + static_cast<std::ptrdiff_t>(end));
    pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(begin), made.begin(), made.end());
    At(id).count = static_cast<uint32_t>(pairs.size());
    return true;
}

bool Document::RemoveXData(RecordId id, std::string_view app) {
    size_t count = GroupCount(id);
    for (size_t i = XDataStart(id); i < count; ++i) {
        if (CodeAt(id, i) != 1001 || !SameName(TrimBlanks(codec_.Decode(RawValue(id, i))), app)) {
            continue;
        }
        size_t end = i + 1;
        while (end < count && CodeAt(id, end) != 1001) {
            ++end;
        }
        RemoveGroups(id, i, end - i);
        return true;
    }
    return false;
}

// ---- APPID table -----------------------------------------------------------------------------

bool Document::IsAppRegistered(std::string_view app) const {
    const Table* table = FindTable("APPID");
    if (table == nullptr) {
        return false;
    }
    for (RecordId entry : table->entries) {
        auto name = Value(entry, 2);
        if (name && SameName(TrimBlanks(*name), app)) {
            return true;
        }
    }
    return false;
}

std::vector<Pair> Document::AppIdEntry(const Table& table, std::string_view app) {
    std::string file_name = codec_.Encode(app);
    std::string table_handle = Handle(table.head);
    std::vector<Pair> pairs;
    if (!table.entries.empty()) {
        // Follow an existing entry, so that the new one has the file's layout and padding.
        RecordId model = table.entries.front();
        size_t count = GroupCount(model);
        for (size_t i = 0; i < count; ++i) {
            const Pair pair = PairAt(model, i);
            switch (pair.code) {
                case 0:
                case 100:
                    pairs.push_back(pair);
                    break;
                case 5:
                    pairs.push_back(WithValue(pair, NewHandle()));
                    break;
                case 330:
                    pairs.push_back(table_handle.empty() ? pair : WithValue(pair, table_handle));
                    break;
                case 2:
                    pairs.push_back(WithValue(pair, file_name));
                    break;
                case 70: {
                    std::string_view old = ValueBytes(pair);
                    std::string flags = "0";
                    if (!old.empty() && old[0] == ' ') {
                        flags.insert(0, old.size() - 1, ' ');
                    }
                    pairs.push_back(WithValue(pair, flags));
                    break;
                }
                default:
                    break;  // reactors, dictionaries and XDATA belong to that entry only
            }
        }
        return pairs;
    }
    LineStyle style = StyleOf(table.head);
    std::vector<Group> groups{{0, "APPID"}};
    if (!table_handle.empty()) {
        groups.push_back({5, NewHandle()});
        groups.push_back({330, table_handle});
        groups.push_back({100, "AcDbSymbolTableRecord"});
        groups.push_back({100, "AcDbRegAppTableRecord"});
    }
    groups.push_back({2, std::string(app)});
    groups.push_back({70, "0"});
    return EncodeGroups(groups, style);
}

void Document::RaiseTableCount(const Table& table) {
    auto count = Integer(table.head, 70);
    long long raised =
        std::max<long long>(count.value_or(0) + 1, static_cast<long long>(table.entries.size()));
    SetInteger(table.head, 70, raised);
}

bool Document::RegisterApp(std::string_view app, std::string* error) {
    if (!IsValidSymbolName(app)) {
        return SetError(error,
                        "\"" + std::string(app) + "\" не является допустимым именем приложения");
    }
    if (IsAppRegistered(app)) {
        return true;
    }
    Table* table = FindTable("APPID");
    if (table == nullptr || table->end == 0) {
        return SetError(error, "в чертеже нет таблицы APPID, чтобы зарегистрировать \"" +
                                   std::string(app) + "\"");
    }
    std::vector<Pair> entry = AppIdEntry(*table, app);
    RecordId id = InsertRecordBefore(table->end, std::move(entry));
    table->entries.push_back(id);
    if (auto handle = ParseHandle(Handle(id))) {
        handle_index_.Set(*handle, id);
    }
    RaiseTableCount(*table);
    return true;
}

RecordId Document::InsertRecordBefore(RecordId before, std::vector<Pair> pairs) {
    Record record;
    record.count = static_cast<uint32_t>(pairs.size());
    owned_.push_back(std::move(pairs));
    record.owned = static_cast<int32_t>(owned_.size() - 1);
    records_.push_back(record);
    RecordId id = static_cast<RecordId>(records_.size() - 1);
    auto position = std::find(order_.begin(), order_.end(), before);
    order_.insert(position, id);
    modified_ = true;
    return id;
}

}  // namespace nimbor::dxf
