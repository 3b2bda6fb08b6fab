// A DXF drawing held losslessly: every group-code pair of the file is kept as its exact bytes
// (padding and line ends included), so that saving an unchanged document writes the file back
// byte for byte, and saving a changed one re-emits only the pairs that changed.
//
// Structure. The file is a run of records, each starting at a group 0 pair ("0 LINE"); pairs
// before the first group 0 (comments) form a record of their own. Records are grouped by the
// sections they lie in. The reader indexes:
//   - HEADER: the variables ($ACADVER, $HANDSEED, ...), each a group 9 name and the pairs after it;
//   - TABLES: every table (VPORT, LTYPE, LAYER, APPID, ...) with its entries;
//   - BLOCKS: every block by name (case-insensitive), with the entities between BLOCK and ENDBLK;
//   - ENTITIES: the entities in file order;
//   - every other section (CLASSES, OBJECTS, THUMBNAILIMAGE, unknown ones) is kept opaque.
// A record is named by a RecordId, stable for the life of the document (the model may use it as
// its object reference).
//
// Groups of a record. `Groups` lists every pair of a record. The value look-ups (`Value`,
// `Double`, `Point`, `SetValue`, ...) see only the record's own data: they skip application
// groups ("102 {NAME" ... "102 }") and the XDATA at the record's end (groups 1000 and up).
//
// Text. Strings through this interface are UTF-8. Values are decoded from the file's encoding
// (see TextCodec: the $DWGCODEPAGE code page before R2007, UTF-8 from R2007 on; \U+XXXX escapes
// are resolved) and encoded back when set. `RawValue` gives the file's bytes.
//
// Handles. A record's handle is its group 5 (group 105 for DIMSTYLE entries). When a file holds
// the same handle twice (damaged files do), the first record in file order keeps it; a later one
// is given a fresh handle the first time it is changed, so that a saved file never adds to the
// damage. New handles come from $HANDSEED, which is raised past every handle in the file.
//
// Errors. Loading and saving report failure by their result and one line of text ("line 12:
// group code is not a number"); a failed load creates no document, a failed save leaves the old
// file as it was. Edits that cannot be made (an XDATA string too long for the format, an
// application name that cannot be registered) return false and leave the record unchanged.
// A RecordId that does not name a record is a programming error: std::out_of_range is thrown.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "nimbor/dxf/dxf_lexer.h"
#include "nimbor/dxf/dxf_text.h"
#include "nimbor/dxf/file_bytes.h"
#include "nimbor/dxf/handle_index.h"
#include "nimbor/dxf/name_index.h"

namespace nimbor::dxf {

using RecordId = uint32_t;

// A group code and its value as UTF-8 text.
struct Group {
    int code = 0;
    std::string value;

    static Group Text(int code, std::string value) { return {code, std::move(value)}; }
    static Group Real(int code, double value) { return {code, FormatDouble(value)}; }
    static Group Integer(int code, long long value) { return {code, std::to_string(value)}; }
    bool operator==(const Group& o) const { return code == o.code && value == o.value; }
};

struct Point3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// XDATA of one application: the groups after its "1001 NAME" pair, up to the next 1001.
struct XDataBlock {
    std::string app;
    std::vector<Group> groups;
};

class Document {
public:
    // ---- loading and saving ------------------------------------------------------------------

    // Reads a drawing. On failure returns nullptr and sets *error to one line naming the file
    // and the line at fault.
    static std::unique_ptr<Document> Open(const std::string& path, std::string* error);
    // Reads a drawing from bytes; `name` prefixes error texts.
    static std::unique_ptr<Document> Parse(std::string bytes, std::string* error,
                                           const std::string& name = "");

    // The file's bytes with every change applied.
    std::string Serialize() const;
    // Replaces the target with Serialize() as base::ReplaceFileContents does (a protected file is
    // not replaced, a symbolic link is saved through). Returns false and sets *error when anything
    // fails; the target is then untouched.
    bool Save(const std::string& path, std::string* error) const;
    // True when some record, header variable or table was changed since loading.
    bool IsModified() const { return modified_; }

    // ---- header ------------------------------------------------------------------------------

    // $ACADVER, such as "AC1015"; empty when the header does not name it.
    std::string Version() const;
    const TextCodec& Codec() const { return codec_; }
    // The groups of a header variable (name with its "$"), nullopt when absent.
    std::optional<std::vector<Group>> HeaderVariable(std::string_view name) const;
    // The first value of a header variable, nullopt when absent.
    std::optional<std::string> HeaderValue(std::string_view name) const;
    // Replaces a header variable's groups, or appends the variable at the header's end.
    // False when the file has no HEADER section.
    bool SetHeaderVariable(std::string_view name, const std::vector<Group>& groups);

    // ---- structure ---------------------------------------------------------------------------

    // Entities of the ENTITIES section in file order.
    const std::vector<RecordId>& Entities() const { return entities_; }
    // Entities of a block (between its BLOCK and ENDBLK), nullptr when there is no such block.
    // Names compare without regard to ASCII case, as CAD programs do.
    const std::vector<RecordId>* BlockEntities(std::string_view block_name) const;
    // The BLOCK record that starts a block (its base point is group 10), nullopt when there is
    // no such block.
    std::optional<RecordId> BlockHead(std::string_view block_name) const;
    // The block a DIMENSION draws with (its group 2 names it); nullptr when it has none.
    const std::vector<RecordId>* DimensionBlock(RecordId dimension) const;
    // Names of the blocks in file order.
    std::vector<std::string> BlockNames() const;
    // Entries of a symbol table ("APPID", "LAYER", ...), empty when there is no such table.
    std::vector<RecordId> TableEntries(std::string_view table_name) const;
    // The record with this handle (hexadecimal text), nullopt when none has it.
    std::optional<RecordId> FindByHandle(std::string_view handle) const;

    // ---- reading a record --------------------------------------------------------------------

    // The record's type: the value of its group 0 ("LINE", "DIMENSION", "APPID").
    std::string Type(RecordId id) const;
    // Handle as written (hexadecimal), empty when the record has none.
    std::string Handle(RecordId id) const;
    // Owner handle (the first group 330 outside application groups), empty when none.
    std::string Owner(RecordId id) const;
    // Line number of the record's group 0 code line in the file as read; 0 for a new record.
    size_t LineNumber(RecordId id) const;

    // Every group of the record, XDATA and application groups included.
    std::vector<Group> Groups(RecordId id) const;
    size_t GroupCount(RecordId id) const;
    int CodeAt(RecordId id, size_t index) const;
    std::string_view RawValue(RecordId id, size_t index) const;

    // The first value of a code in the record's own data; nullopt when absent.
    std::optional<std::string> Value(RecordId id, int code) const;
    // Every value of a code in the record's own data, in order.
    std::vector<std::string> Values(RecordId id, int code) const;
    // Typed forms of Value: nullopt when absent or not a (finite) number.
    std::optional<double> Double(RecordId id, int code) const;
    std::optional<long long> Integer(RecordId id, int code) const;
    // A point stored as code, code + 10 and optionally code + 20 (10/20/30); z is 0 when absent.
    std::optional<Point3> Point(RecordId id, int code) const;
    // Index in Groups of the first group of a code in the record's own data, searched from
    // `from`; nullopt when absent.
    std::optional<size_t> Find(RecordId id, int code, size_t from = 0) const;

    // ---- changing a record -------------------------------------------------------------------

    // Sets the first group of a code in the record's own data; when there is none, inserts the
    // group at the end of the own data (before the XDATA). SetInteger keeps the width of a
    // value padded with leading blanks ("     0").
    void SetValue(RecordId id, int code, std::string_view value);
    void SetDouble(RecordId id, int code, double value);
    void SetInteger(RecordId id, int code, long long value);
    void SetPoint(RecordId id, int code, const Point3& point, bool with_z = true);
    // Like SetValue within one subclass (the groups after "100 subclass" up to the next 100);
    // a missing group is inserted at the end of the subclass. False when there is no subclass.
    bool SetValueInSubclass(RecordId id, std::string_view subclass, int code,
                            std::string_view value);
    // Replaces the value of the group at `index`.
    void SetValueAt(RecordId id, size_t index, std::string_view value);
    // Inserts groups before `index` (GroupCount to append).
    void InsertGroups(RecordId id, size_t index, const std::vector<Group>& groups);
    // Removes `count` groups from `index`. Group 0 (the record type) cannot be removed.
    void RemoveGroups(RecordId id, size_t index, size_t count);
    // Every group of a code in the own data is removed; returns how many.
    size_t RemoveCode(RecordId id, int code);
    // Replaces every group after the record's group 0 (XDATA included).
    void ReplaceGroups(RecordId id, const std::vector<Group>& groups_after_type);

    // ---- XDATA -------------------------------------------------------------------------------

    // Every XDATA block of the record in order.
    std::vector<XDataBlock> XData(RecordId id) const;
    // The XDATA of one application (names compare without ASCII case), nullopt when absent.
    std::optional<std::vector<Group>> XData(RecordId id, std::string_view app) const;
    // Adds or replaces the XDATA of an application, registering the application in the APPID
    // table when it is not yet registered. Groups must have codes 1000 to 1071 but not 1001,
    // "{" and "}" of 1002 must pair up, strings (1000, 1003) may hold at most 255 bytes in the
    // file's encoding; such XDATA is refused rather than cut, as cutting would change the data.
    // Returns false with *error set when refused; the record is then unchanged.
    bool SetXData(RecordId id, std::string_view app, const std::vector<Group>& groups,
                  std::string* error = nullptr);
    // Removes the XDATA of an application; false when there was none.
    bool RemoveXData(RecordId id, std::string_view app);

    // ---- applications ------------------------------------------------------------------------

    bool IsAppRegistered(std::string_view app) const;
    // Adds an APPID table entry with a new handle, raises the table's count and $HANDSEED.
    // True when the name is (now) registered; false with *error when the file has no APPID
    // table or the name is not a valid symbol name.
    bool RegisterApp(std::string_view app, std::string* error = nullptr);

    // ---- handles -----------------------------------------------------------------------------

    // A handle no record of the file uses; $HANDSEED is raised past it.
    std::string NewHandle();
    // True when the record's handle was already held by an earlier record when read.
    bool HasDuplicateHandle(RecordId id) const;

    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document();

private:
    struct Record {
        uint32_t first = 0;  // first pair in pairs_; unused when owned >= 0
        uint32_t count = 0;
        int32_t owned = -1;
        uint32_t source_pair = UINT32_MAX;  // first pair as read, for line numbers
        bool duplicate_handle = false;
        bool fresh_handle_given = false;
    };
    struct Section {
        std::string name;
        RecordId head = 0;
    };
    struct Table {
        std::string name;
        RecordId head = 0;
        RecordId end = 0;  // the ENDTAB record
        std::vector<RecordId> entries;
    };
    struct Block {
        std::string name;
        RecordId head = 0;
        std::vector<RecordId> entities;
    };
    struct LineStyle {
        std::string eol;
        int code_width = 0;  // right-aligned group codes; 0 for none
    };

    Document() = default;
    bool Build(const std::string& name, bool hasEof, std::string* error);
    // The number of the file's last line read.
    size_t LastLine() const;
    // The records of the pairs as read, one at every group 0 (and one for leading comments).
    void FindRecords();
    // What each record is to the file's structure, and the names of its BLOCK records (as
    // written and in upper case), found for all records at once.
    struct Structure {
        std::vector<uint8_t> kinds;
        std::vector<RecordId> block_records;
        std::vector<std::string> block_names;
        std::vector<std::string> block_keys;
    };
    Structure ScanStructure() const;
    bool BuildSection(size_t& index, Structure& structure, std::string& why);

    const Record& At(RecordId id) const;
    Record& At(RecordId id);
    // Type without a copy; valid while the record is not changed.
    std::string_view TypeView(RecordId id) const;
    // The record's pairs, whichever store holds them; `index` is within the record.
    int CodeIn(const Record& record, size_t index) const;
    std::string_view ValueIn(const Record& record, size_t index) const;
    Pair PairIn(const Record& record, size_t index) const;
    Pair PairAt(RecordId id, size_t index) const;
    std::string_view Bytes(const Pair& pair) const;
    std::string_view ValueBytes(const Pair& pair) const;
    std::string_view CodeLine(const Pair& pair) const;

    // Bounds of the record's own data: [1, end) minus application groups; XDATA starts at end.
    size_t XDataStart(RecordId id) const;
    bool InAppGroup(RecordId id, size_t index) const;
    template <typename Visit>
    void ForEachOwnGroup(RecordId id, Visit visit) const;

    std::vector<Pair>& MutablePairs(RecordId id);
    LineStyle StyleOf(RecordId id) const;
    Pair MakePair(int code, std::string_view file_value, const LineStyle& style);
    Pair WithValue(const Pair& pair, std::string_view file_value);
    void IndexHandles();
    std::optional<unsigned long long> HandleNumber(RecordId id) const;
    void IndexHeader();
    std::optional<size_t> HeaderVariableIndex(std::string_view name, size_t& end) const;
    Table* FindTable(std::string_view name);
    static std::unique_ptr<Document> FromBytes(FileBytes bytes, std::string* error,
                                               const std::string& name);
    const Table* FindTable(std::string_view name) const;
    std::vector<Pair> AppIdEntry(const Table& table, std::string_view app);
    void RaiseTableCount(const Table& table);
    std::vector<Pair> EncodeGroups(const std::vector<Group>& groups, const LineStyle& style);
    bool ValidateXData(const std::vector<Group>& groups, std::string* error) const;
    void GiveFreshHandleIfDuplicate(RecordId id, std::vector<Pair>& pairs);
    RecordId InsertRecordBefore(RecordId before, std::vector<Pair> pairs);

    FileBytes file_;                       // the file as read
    std::string_view bytes_;               // file_'s bytes
    std::string edits_;                    // bytes of pairs made while editing
    FilePairs pairs_;                      // every pair of the file as read
    std::deque<std::vector<Pair>> owned_;  // pairs of changed records (stable addresses)
    std::vector<Record> records_;
    std::vector<RecordId> order_;  // records in file order
    uint32_t tail_begin_ = 0;      // bytes after the last pair
    size_t original_size_ = 0;
    bool modified_ = false;

    std::vector<Section> sections_;
    std::vector<Table> tables_;
    std::vector<Block> blocks_;
    NameIndex block_index_;  // upper-case name -> blocks_
    std::vector<RecordId> entities_;
    std::optional<RecordId> header_;
    // Header variables by name (their group 9 index), while the header is as read: a drawing's
    // header has hundreds of variables and each dimension asks for several.
    std::unordered_map<std::string_view, uint32_t> header_names_;
    TextCodec codec_;

    HandleIndex handle_index_;
    unsigned long long max_handle_ = 0;
};

}  // namespace nimbor::dxf
