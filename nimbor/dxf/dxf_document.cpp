// Loading a drawing and finding its parts.
#include "nimbor/dxf/dxf_document.h"
#include "base/platform.h"
#include "nimbor/dxf/dxf_own_groups.h"
#include "nimbor/dxf/in_parts.h"
#include "nimbor/dxf/system_error_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace nimbor::dxf {
namespace {

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 32);
        }
    }
    return out;
}

std::string Prefixed(const std::string& name, const std::string& message) {
    return name.empty() ? message : name + ": " + message;
}

// Below this many pairs or records a part is not worth a thread of its own.
constexpr size_t kItemsPerPart = size_t{1} << 16;

// The record types that make the file's structure; every other record is kOther.
enum StructureKind : uint8_t { kOther, kSection, kEndSec, kEof, kTable, kEndTab, kBlock, kEndBlk };

// Where the first record after part `part` begins: at the first start of a later part.
uint32_t NextStart(const std::vector<std::vector<uint32_t>>& starts, size_t part) {
    for (size_t later = part + 1; later < starts.size(); ++later) {
        if (!starts[later].empty()) {
            return starts[later].front();
        }
    }
    return 0;  // not reached: the caller asks only when a later record exists
}

StructureKind StructureKindOf(std::string_view type) {
    static constexpr std::pair<std::string_view, StructureKind> kKinds[] = {
        {"SECTION", kSection}, {"ENDSEC", kEndSec}, {"EOF", kEof},       {"TABLE", kTable},
        {"ENDTAB", kEndTab},   {"BLOCK", kBlock},   {"ENDBLK", kEndBlk},
    };
    for (const auto& [name, kind] : kKinds) {
        if (type == name) {
            return kind;
        }
    }
    return kOther;
}

}  // namespace

Document::~Document() = default;

// ---- loading ---------------------------------------------------------------------------------

std::unique_ptr<Document> Document::Open(const std::string& path, std::string* error) {
    dimchain::base::FileFacts info;
    if (!dimchain::base::ReadFileFacts(path, info)) {
        *error = "Не удалось открыть " + path + ": " + SystemErrorText(errno);
        return nullptr;
    }
    if (!info.regular) {
        *error = "Не удалось открыть " + path + ": это не обычный файл";
        return nullptr;
    }
    if (info.size > kMaxFileSize) {
        *error = path + ": файл слишком велик (" + std::to_string(info.size) + " байт)";
        return nullptr;
    }
    FileBytes bytes;
    if (!bytes.Read(path, static_cast<size_t>(info.size), error)) {
        return nullptr;
    }
    return FromBytes(std::move(bytes), error, path);
}

std::unique_ptr<Document> Document::Parse(std::string bytes, std::string* error,
                                          const std::string& name) {
    return FromBytes(FileBytes(std::move(bytes)), error, name);
}

std::unique_ptr<Document> Document::FromBytes(FileBytes bytes, std::string* error,
                                              const std::string& name) {
    std::unique_ptr<Document> doc(new Document());
    doc->file_ = std::move(bytes);
    doc->bytes_ = doc->file_.View();
    doc->original_size_ = doc->bytes_.size();
    LexResult lex = SplitIntoPairs(doc->bytes_);
    if (!lex.error.empty()) {
        *error = Prefixed(name, lex.error);
        return nullptr;
    }
    doc->pairs_ = std::move(lex.pairs);
    doc->tail_begin_ = lex.tail_begin;
    if (!doc->Build(name, lex.has_eof, error)) {
        return nullptr;
    }
    return doc;
}

void Document::FindRecords() {
    const size_t count = pairs_.size();
    const int16_t* codes = pairs_.Codes();
    const size_t parts = PartsFor(count, kItemsPerPart);
    std::vector<std::vector<uint32_t>> starts(parts);
    InParts(count, parts, [&](size_t part, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            if (i == 0 || codes[i] == 0) {
                starts[part].push_back(static_cast<uint32_t>(i));
            }
        }
    });
    // Each part's records go to their place at once; a record ends where the next one begins.
    std::vector<size_t> first_record(parts + 1, 0);
    for (size_t part = 0; part < parts; ++part) {
        first_record[part + 1] = first_record[part] + starts[part].size();
    }
    const size_t records = first_record[parts];
    ResizeTouchedInParts(records_, records, parts);
    ResizeTouchedInParts(order_, records, parts);
    InParts(parts, parts, [&](size_t part, size_t, size_t) {
        const std::vector<uint32_t>& own = starts[part];
        for (size_t j = 0; j < own.size(); ++j) {
            const size_t id = first_record[part] + j;
            const size_t end = id + 1 < records
                                   ? (j + 1 < own.size() ? own[j + 1] : NextStart(starts, part))
                                   : count;
            Record& record = records_[id];
            record = Record();
            record.first = own[j];
            record.source_pair = own[j];
            record.count = static_cast<uint32_t>(end - own[j]);
            order_[id] = static_cast<RecordId>(id);
        }
    });
}

Document::Structure Document::ScanStructure() const {
    Structure structure;
    structure.kinds.resize(records_.size());
    InParts(records_.size(), PartsFor(records_.size(), kItemsPerPart),
            [&](size_t, size_t from, size_t to) {
                for (size_t i = from; i < to; ++i) {
                    structure.kinds[i] = StructureKindOf(TypeView(static_cast<RecordId>(i)));
                }
            });
    for (size_t i = 0; i < structure.kinds.size(); ++i) {
        if (structure.kinds[i] == kBlock) {
            structure.block_records.push_back(static_cast<RecordId>(i));
        }
    }
    // A drawing's dimensions bring a block each: their names are read at once too.
    const size_t blocks = structure.block_records.size();
    structure.block_names.resize(blocks);
    structure.block_keys.resize(blocks);
    InParts(blocks, PartsFor(blocks, kItemsPerPart / 16), [&](size_t, size_t from, size_t to) {
        for (size_t j = from; j < to; ++j) {
            structure.block_names[j] =
                std::string(TrimBlanks(Value(structure.block_records[j], 2).value_or("")));
            structure.block_keys[j] = UpperAscii(structure.block_names[j]);
        }
    });
    return structure;
}

bool Document::Build(const std::string& name, bool hasEof, std::string* error) {
    if (pairs_.empty()) {
        *error = Prefixed(name, "строка 1: в файле нет данных DXF");
        return false;
    }
    FindRecords();
    Structure structure = ScanStructure();
    const std::vector<uint8_t>& kinds = structure.kinds;
    // A drawing's dimensions bring a block each: a third of a million names are indexed at once
    // instead of through every growth of the index.
    blocks_.reserve(structure.block_records.size());
    block_index_.Reserve(structure.block_records.size());
    size_t index = 0;
    if (PairAt(0, 0).code != 0) {
        index = 1;  // leading comments
    }
    std::string why;
    while (index < records_.size()) {
        if (kinds[index] == kSection) {
            if (!BuildSection(index, structure, why)) {
                *error = Prefixed(name, why);
                return false;
            }
        } else if (kinds[index] == kEof) {
            ++index;
        } else {
            const std::string_view type = TypeView(static_cast<RecordId>(index));
            *error = Prefixed(name, "строка " + std::to_string(LineNumber(index)) + ": \"" +
                                        std::string(type.substr(0, 40)) + "\" вне раздела");
            return false;
        }
    }
    if (sections_.empty()) {
        *error = Prefixed(name, "строка 1: в файле нет SECTION: это не чертеж DXF");
        return false;
    }
    // Writers of whole drawings (a HEADER first) always end them with EOF: without it the file
    // was cut off, possibly right after a section, with every later section lost. Bare lists of
    // entities, as small generators write them, may lack it.
    if (!hasEof && header_) {
        *error = Prefixed(name, "строка " + std::to_string(LastLine()) +
                                    ": файл кончается без EOF после раздела " +
                                    sections_.back().name + " (файл обрезан)");
        return false;
    }
    IndexHeader();
    std::string version = Version();
    codec_ = TextCodec::ForDrawing(version, HeaderValue("$DWGCODEPAGE").value_or(""));
    IndexHandles();
    return true;
}

bool Document::BuildSection(size_t& index, Structure& structure, std::string& why) {
    const std::vector<uint8_t>& kinds = structure.kinds;
    RecordId head = static_cast<RecordId>(index);
    std::string name = std::string(TrimBlanks(Value(head, 2).value_or("")));
    sections_.push_back({name, head});
    if (name == "HEADER" && !header_) {
        header_ = head;
    }
    Table* table = nullptr;
    Block* block = nullptr;
    const bool in_entities = name == "ENTITIES";
    const bool in_tables = name == "TABLES";
    const bool in_blocks = name == "BLOCKS";
    for (++index; index < records_.size(); ++index) {
        RecordId id = static_cast<RecordId>(index);
        const uint8_t kind = kinds[index];
        if (kind == kEndSec) {
            if (table != nullptr) {
                break;
            }
            ++index;
            return true;
        }
        if (kind == kSection || kind == kEof) {
            break;
        }
        if (in_entities) {
            entities_.push_back(id);
        } else if (in_tables) {
            if (kind == kTable) {
                if (table != nullptr) {
                    why = "строка " + std::to_string(LineNumber(id)) + ": таблица " + table->name +
                          " не закрыта ENDTAB";
                    return false;
                }
                tables_.push_back({std::string(TrimBlanks(Value(id, 2).value_or(""))), id, 0, {}});
                table = &tables_.back();
            } else if (kind == kEndTab) {
                if (table != nullptr) {
                    table->end = id;
                }
                table = nullptr;
            } else if (table != nullptr) {
                table->entries.push_back(id);
            }
        } else if (in_blocks) {
            if (kind == kBlock) {
                const size_t j =
                    static_cast<size_t>(std::lower_bound(structure.block_records.begin(),
                                                         structure.block_records.end(), id) -
                                        structure.block_records.begin());
                blocks_.push_back({std::move(structure.block_names[j]), id, {}});
                block_index_.Add(std::move(structure.block_keys[j]), blocks_.size() - 1);
                block = &blocks_.back();
                size_t entities = 0;
                while (index + 1 + entities < kinds.size() &&
                       kinds[index + 1 + entities] == kOther) {
                    ++entities;
                }
                block->entities.reserve(entities);
            } else if (kind == kEndBlk) {
                block = nullptr;
            } else if (block != nullptr) {
                block->entities.push_back(id);
            }
        }
    }
    if (table != nullptr) {
        why = index < records_.size()
                  ? "строка " + std::to_string(LineNumber(static_cast<RecordId>(index))) +
                        ": таблица " + table->name + " не закрыта ENDTAB"
                  : "строка " + std::to_string(LastLine()) + ": файл кончается внутри таблицы " +
                        table->name + " (нет ENDTAB: файл обрезан)";
        return false;
    }
    if (index < records_.size()) {
        why = "строка " + std::to_string(LineNumber(static_cast<RecordId>(index))) + ": раздел " +
              name + " не закрыт ENDSEC";
    } else {
        why = "строка " + std::to_string(LastLine()) + ": файл кончается внутри раздела " + name +
              " (нет ENDSEC: файл обрезан)";
    }
    return false;
}

void Document::IndexHeader() {
    if (!header_) {
        return;
    }
    const Record& header = At(*header_);
    for (size_t i = 1; i < header.count; ++i) {
        if (CodeIn(header, i) == 9) {
            header_names_.emplace(TrimBlanks(ValueIn(header, i)), static_cast<uint32_t>(i));
        }
    }
}

// Read from the file's bytes where they are blanks and hexadecimal digits, which decode to
// themselves, as nearly every handle is; any other value goes through Handle's decoded text.
std::optional<unsigned long long> Document::HandleNumber(RecordId id) const {
    const Record& record = At(id);
    if (record.count == 0 || CodeIn(record, 0) != 0) {
        return std::nullopt;
    }
    const std::string_view type = TrimBlanks(ValueIn(record, 0));
    if (type.empty() || type == "SECTION") {
        return std::nullopt;
    }
    const std::optional<size_t> at = Find(id, type == "DIMSTYLE" ? 105 : 5);
    if (!at) {
        return std::nullopt;
    }
    if (std::optional<unsigned long long> plain = ParseHandle(ValueIn(record, *at))) {
        return plain;
    }
    return ParseHandle(Handle(id));
}

void Document::IndexHandles() {
    // Every record's handle is read at once in parts of the file order, then joined in order.
    const size_t parts = PartsFor(order_.size(), kItemsPerPart);
    std::vector<std::vector<HandleIndex::Entry>> found(parts);
    std::vector<unsigned long long> largest(parts, 0);
    InParts(order_.size(), parts, [&](size_t part, size_t from, size_t to) {
        found[part].reserve(to - from);
        for (size_t i = from; i < to; ++i) {
            if (auto handle = HandleNumber(order_[i])) {
                largest[part] = std::max(largest[part], *handle);
                found[part].push_back({*handle, order_[i]});
            }
        }
    });
    std::vector<HandleIndex::Entry> entries = std::move(found[0]);
    for (size_t part = 1; part < parts; ++part) {
        entries.insert(entries.end(), found[part].begin(), found[part].end());
        found[part] = {};
    }
    max_handle_ = std::max(max_handle_, *std::max_element(largest.begin(), largest.end()));
    for (RecordId later : handle_index_.Build(std::move(entries))) {
        records_[later].duplicate_handle = true;
    }
}

// ---- records and pairs -----------------------------------------------------------------------

const Document::Record& Document::At(RecordId id) const {
    if (id >= records_.size()) {
        throw std::out_of_range("no drawing record " + std::to_string(id));
    }
    return records_[id];
}

Document::Record& Document::At(RecordId id) {
    if (id >= records_.size()) {
        throw std::out_of_range("no drawing record " + std::to_string(id));
    }
    return records_[id];
}

int Document::CodeIn(const Record& record, size_t index) const {
    return record.owned >= 0 ? owned_[record.owned][index].code : pairs_.Code(record.first + index);
}

std::string_view Document::ValueIn(const Record& record, size_t index) const {
    return record.owned >= 0 ? ValueBytes(owned_[record.owned][index])
                             : pairs_.Value(record.first + index, bytes_);
}

Pair Document::PairIn(const Record& record, size_t index) const {
    return record.owned >= 0 ? owned_[record.owned][index]
                             : pairs_.At(record.first + index, bytes_);
}

Pair Document::PairAt(RecordId id, size_t index) const {
    const Record& record = At(id);
    if (index >= record.count) {
        throw std::out_of_range("no group " + std::to_string(index) + " in drawing record " +
                                std::to_string(id));
    }
    return PairIn(record, index);
}

std::string_view Document::Bytes(const Pair& pair) const {
    const std::string_view store = pair.store == 0 ? bytes_ : std::string_view(edits_);
    return std::string_view(store).substr(pair.begin, pair.end - pair.begin);
}

std::string_view Document::ValueBytes(const Pair& pair) const {
    const std::string_view store = pair.store == 0 ? bytes_ : std::string_view(edits_);
    return std::string_view(store).substr(pair.value_begin, pair.value_end() - pair.value_begin);
}

std::string_view Document::CodeLine(const Pair& pair) const {
    const std::string_view store = pair.store == 0 ? bytes_ : std::string_view(edits_);
    return std::string_view(store).substr(pair.begin, pair.value_begin - pair.begin);
}

size_t Document::GroupCount(RecordId id) const {
    return At(id).count;
}

int Document::CodeAt(RecordId id, size_t index) const {
    const Record& record = At(id);
    if (index >= record.count) {
        PairAt(id, index);  // throws
    }
    return CodeIn(record, index);
}

std::string_view Document::RawValue(RecordId id, size_t index) const {
    const Record& record = At(id);
    if (index >= record.count) {
        PairAt(id, index);  // throws
    }
    return ValueIn(record, index);
}

std::vector<Group> Document::Groups(RecordId id) const {
    const Record& record = At(id);
    std::vector<Group> groups;
    groups.reserve(record.count);
    for (size_t i = 0; i < record.count; ++i) {
        groups.push_back({CodeIn(record, i), codec_.Decode(ValueIn(record, i))});
    }
    return groups;
}

size_t Document::LastLine() const {
    return 2 * pairs_.size();
}

size_t Document::LineNumber(RecordId id) const {
    const Record& record = At(id);
    return record.source_pair == UINT32_MAX ? 0 : 2 * size_t(record.source_pair) + 1;
}

std::string Document::Type(RecordId id) const {
    return std::string(TypeView(id));
}

std::string_view Document::TypeView(RecordId id) const {
    const Record& record = At(id);
    if (record.count == 0 || CodeIn(record, 0) != 0) {
        return "";
    }
    return TrimBlanks(ValueIn(record, 0));
}

size_t Document::XDataStart(RecordId id) const {
    const Record& record = At(id);
    for (size_t i = 1; i < record.count; ++i) {
        if (CodeIn(record, i) == 1001) {
            return i;
        }
    }
    return record.count;
}

std::optional<size_t> Document::Find(RecordId id, int code, size_t from) const {
    std::optional<size_t> found;
    ForEachOwnGroup(id, [&](size_t index, int at) {
        if (index >= from && at == code) {
            found = index;
            return false;
        }
        return true;
    });
    return found;
}

std::optional<std::string> Document::Value(RecordId id, int code) const {
    auto index = Find(id, code);
    if (!index) {
        return std::nullopt;
    }
    return codec_.Decode(RawValue(id, *index));
}

std::vector<std::string> Document::Values(RecordId id, int code) const {
    std::vector<std::string> values;
    ForEachOwnGroup(id, [&](size_t index, int at) {
        if (at == code) {
            values.push_back(codec_.Decode(RawValue(id, index)));
        }
        return true;
    });
    return values;
}

std::optional<double> Document::Double(RecordId id, int code) const {
    auto index = Find(id, code);
    return index ? ParseDouble(RawValue(id, *index)) : std::nullopt;
}

std::optional<long long> Document::Integer(RecordId id, int code) const {
    auto index = Find(id, code);
    return index ? ParseInteger(RawValue(id, *index)) : std::nullopt;
}

std::optional<Point3> Document::Point(RecordId id, int code) const {
    auto index = Find(id, code);
    if (!index) {
        return std::nullopt;
    }
    auto x = ParseDouble(RawValue(id, *index));
    // The coordinates follow each other; a y or z elsewhere in the record belongs to another
    // point.
    size_t count = GroupCount(id);
    if (!x || *index + 1 >= count || CodeAt(id, *index + 1) != code + 10) {
        return std::nullopt;
    }
    auto y = ParseDouble(RawValue(id, *index + 1));
    if (!y) {
        return std::nullopt;
    }
    Point3 point{*x, *y, 0.0};
    if (*index + 2 < count && CodeAt(id, *index + 2) == code + 20) {
        auto z = ParseDouble(RawValue(id, *index + 2));
        if (!z) {
            return std::nullopt;
        }
        point.z = *z;
    }
    return point;
}

std::string Document::Handle(RecordId id) const {
    std::string type = Type(id);
    if (type.empty() || type == "SECTION") {
        return "";  // the header's $HANDSEED is a group 5 too
    }
    auto value = Value(id, type == "DIMSTYLE" ? 105 : 5);
    return value ? std::string(TrimBlanks(*value)) : "";
}

std::string Document::Owner(RecordId id) const {
    auto value = Value(id, 330);
    return value ? std::string(TrimBlanks(*value)) : "";
}

bool Document::HasDuplicateHandle(RecordId id) const {
    return At(id).duplicate_handle;
}

std::optional<RecordId> Document::FindByHandle(std::string_view handle) const {
    auto value = ParseHandle(handle);
    if (!value) {
        return std::nullopt;
    }
    return handle_index_.Find(*value);
}

// ---- structure -------------------------------------------------------------------------------

const std::vector<RecordId>* Document::BlockEntities(std::string_view block_name) const {
    const std::optional<size_t> found = block_index_.Find(UpperAscii(TrimBlanks(block_name)));
    return found ? &blocks_[*found].entities : nullptr;
}

std::optional<RecordId> Document::BlockHead(std::string_view block_name) const {
    const std::optional<size_t> found = block_index_.Find(UpperAscii(TrimBlanks(block_name)));
    if (!found) {
        return std::nullopt;
    }
    return blocks_[*found].head;
}

const std::vector<RecordId>* Document::DimensionBlock(RecordId dimension) const {
    auto name = Value(dimension, 2);
    return name ? BlockEntities(*name) : nullptr;
}

std::vector<std::string> Document::BlockNames() const {
    std::vector<std::string> names;
    names.reserve(blocks_.size());
    for (const Block& block : blocks_) {
        names.push_back(codec_.Decode(block.name));
    }
    return names;
}

const Document::Table* Document::FindTable(std::string_view name) const {
    for (const Table& table : tables_) {
        if (UpperAscii(table.name) == UpperAscii(name)) {
            return &table;
        }
    }
    return nullptr;
}

Document::Table* Document::FindTable(std::string_view name) {
    return const_cast<Table*>(static_cast<const Document*>(this)->FindTable(name));
}

std::vector<RecordId> Document::TableEntries(std::string_view table_name) const {
    const Table* table = FindTable(table_name);
    return table ? table->entries : std::vector<RecordId>{};
}

// ---- header ----------------------------------------------------------------------------------

std::optional<size_t> Document::HeaderVariableIndex(std::string_view name, size_t& end) const {
    if (!header_) {
        return std::nullopt;
    }
    size_t count = GroupCount(*header_);
    auto ends_at = [&](size_t i) {
        end = i + 1;
        while (end < count && CodeAt(*header_, end) != 9) {
            ++end;
        }
        return i;
    };
    if (At(*header_).owned < 0) {
        auto found = header_names_.find(name);
        return found == header_names_.end() ? std::nullopt
                                            : std::optional<size_t>(ends_at(found->second));
    }
    for (size_t i = 1; i < count; ++i) {
        if (CodeAt(*header_, i) == 9 && TrimBlanks(RawValue(*header_, i)) == name) {
            return ends_at(i);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<Group>> Document::HeaderVariable(std::string_view name) const {
    size_t end = 0;
    auto index = HeaderVariableIndex(name, end);
    if (!index) {
        return std::nullopt;
    }
    std::vector<Group> groups;
    for (size_t i = *index + 1; i < end; ++i) {
        groups.push_back({CodeAt(*header_, i), codec_.Decode(RawValue(*header_, i))});
    }
    return groups;
}

std::optional<std::string> Document::HeaderValue(std::string_view name) const {
    size_t end = 0;
    auto index = HeaderVariableIndex(name, end);
    if (!index || *index + 1 >= end) {
        return std::nullopt;
    }
    return codec_.Decode(RawValue(*header_, *index + 1));
}

std::string Document::Version() const {
    auto value = HeaderValue("$ACADVER");
    return value ? std::string(TrimBlanks(*value)) : "";
}

}  // namespace nimbor::dxf
