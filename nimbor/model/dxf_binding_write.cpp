#include "nimbor/model/dxf_binding_write.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>
#include <vector>

#include "nimbor/dxf/dxf_text.h"
#include "nimbor/model/dim_text.h"
#include "nimbor/model/dxf_binding.h"
#include "nimbor/model/dxf_binding_dimstyle.h"
#include "nimbor/model/dxf_binding_entities.h"
#include "nimbor/model/dxf_binding_tags.h"

namespace nimbor::model {

namespace {

constexpr int kDimensionTypeMask = 0x0F;
constexpr int kXDataStart = 1001;
constexpr int kXDataInteger = 1070;
constexpr size_t kTextChunkBytes = 250;  // what one MTEXT group holds
constexpr const char* kDimensionSubclass = "AcDbDimension";
constexpr const char* kRotatedSubclass = "AcDbRotatedDimension";

// The journal sorted by what has to be written, each object once, in the order of the journal.
// References in the order they were first added, each once; a journal of tens of thousands of
// changes is sorted without a search per change.
class OrderedRefs {
public:
    void Add(int ref) {
        if (seen_.insert(ref).second) {
            refs_.push_back(ref);
        }
    }
    const std::vector<int>& Refs() const { return refs_; }

private:
    std::vector<int> refs_;
    std::unordered_set<int> seen_;
};

struct PendingChanges {
    OrderedRefs geometry;
    OrderedRefs texts;
    OrderedRefs attributes;
    std::set<int> added;  // objects that did not come from the file
    std::vector<int> removedFromFile;
};

PendingChanges SortJournal(const std::vector<Change>& journal) {
    PendingChanges pending;
    for (const Change& change : journal) {
        switch (change.kind) {
            case ChangeKind::kObjectAdded:
                pending.added.insert(change.ref);
                break;
            case ChangeKind::kObjectRemoved:
                if (pending.added.count(change.ref) == 0) {
                    pending.removedFromFile.push_back(change.ref);
                }
                break;
            case ChangeKind::kGeometryChanged:
                pending.geometry.Add(change.ref);
                break;
            case ChangeKind::kDimensionTextChanged:
                pending.texts.Add(change.ref);
                break;
            case ChangeKind::kAttributeAdded:
                pending.attributes.Add(change.ref);
                break;
            case ChangeKind::kDisplayChanged:
                break;
        }
    }
    return pending;
}

class JournalWriter {
public:
    JournalWriter(const Drawing& drawing, DxfStorage& storage, std::string& error)
        : drawing_(drawing), storage_(storage), doc_(storage.Document()), error_(error) {}

    bool Write(const PendingChanges& pending);

private:
    bool Fail(const std::string& what) {
        error_ = what;
        return false;
    }
    // The record of an object from the file; null (with the error set) for any other object.
    std::optional<dxf::RecordId> RecordOf(const DrawingObject& object);

    bool WriteGeometry(const DrawingObject& object);
    void WriteSegment(dxf::RecordId record, const SegmentGeometry& segment);
    void WriteDimensionGeometry(dxf::RecordId record, const LinearDimensionGeometry& dim);
    void WriteRotation(dxf::RecordId record, double rotationDeg);
    bool WriteText(const DrawingObject& object);
    // Adds or removes the XDATA that marks the deviations in the text as the library's.
    bool WriteLibraryMark(dxf::RecordId record, bool marked);
    void WriteBlockText(dxf::RecordId dimension, const std::string& oldDisplay,
                        const std::string& display);
    bool WriteAttributes(const std::vector<int>& refs);

    // Only values that really differ are rewritten, so an untouched coordinate keeps its bytes.
    void SetRealIfChanged(dxf::RecordId record, int code, double value);
    void SetPointIfChanged(dxf::RecordId record, int code, Point p);

    const Drawing& drawing_;
    DxfStorage& storage_;
    dxf::Document& doc_;
    std::string& error_;
};

std::optional<dxf::RecordId> JournalWriter::RecordOf(const DrawingObject& object) {
    const std::optional<dxf::RecordId> record = RecordOfSourceKey(object.sourceKey);
    if (!record) {
        Fail("объект " + std::to_string(object.ref) + " не из файла чертежа");
    }
    return record;
}

bool JournalWriter::Write(const PendingChanges& pending) {
    if (!pending.removedFromFile.empty()) {
        return Fail("объект " + std::to_string(pending.removedFromFile.front()) +
                    " удален; удаление объектов нельзя сохранить в DXF");
    }
    for (int ref : pending.added) {
        if (drawing_.ContainsObject(ref)) {
            return Fail("объект " + std::to_string(ref) +
                        " добавлен; новые объекты нельзя сохранить в DXF");
        }
    }
    for (int ref : pending.geometry.Refs()) {
        const DrawingObject* object = drawing_.FindObject(ref);
        if (object && !WriteGeometry(*object)) {
            return false;
        }
    }
    for (int ref : pending.texts.Refs()) {
        const DrawingObject* object = drawing_.FindObject(ref);
        if (object && !WriteText(*object)) {
            return false;
        }
    }
    return WriteAttributes(pending.attributes.Refs());
}

void JournalWriter::SetRealIfChanged(dxf::RecordId record, int code, double value) {
    if (doc_.Double(record, code) != value) {
        doc_.SetDouble(record, code, value);
    }
}

void JournalWriter::SetPointIfChanged(dxf::RecordId record, int code, Point p) {
    SetRealIfChanged(record, code, p.x);
    SetRealIfChanged(record, code + 10, p.y);
}

bool JournalWriter::WriteGeometry(const DrawingObject& object) {
    const std::optional<dxf::RecordId> record = RecordOf(object);
    if (!record) {
        return false;
    }
    if (const auto* segment = std::get_if<SegmentGeometry>(&object.geometry)) {
        WriteSegment(*record, *segment);
        return true;
    }
    if (const auto* dim = DimensionIf(object.geometry)) {
        WriteDimensionGeometry(*record, *dim);
        return true;
    }
    return Fail("объект " + std::to_string(object.ref) +
                ": перемещение объекта такого вида нельзя сохранить в DXF");
}

void JournalWriter::WriteSegment(dxf::RecordId record, const SegmentGeometry& segment) {
    SetPointIfChanged(record, 10, segment.start);
    SetPointIfChanged(record, 11, segment.end);
}

void JournalWriter::WriteDimensionGeometry(dxf::RecordId record,
                                           const LinearDimensionGeometry& dim) {
    SetPointIfChanged(record, 13, dim.extensionOrigin1);
    SetPointIfChanged(record, 14, dim.extensionOrigin2);
    SetPointIfChanged(record, 10, dim.dimensionLinePoint);
    SetPointIfChanged(record, 11, dim.textPoint);
    if (doc_.Find(record, 42)) {
        SetRealIfChanged(record, 42, dim.measurement);
    }
    const long long flags = doc_.Integer(record, 70).value_or(0);
    const long long type = dim.aligned ? 1 : 0;
    if ((flags & kDimensionTypeMask) != type) {
        doc_.SetInteger(record, 70, (flags & ~static_cast<long long>(kDimensionTypeMask)) | type);
    }
    if (!dim.aligned) {
        WriteRotation(record, dim.rotationDeg);
    }
}

void JournalWriter::WriteRotation(dxf::RecordId record, double rotationDeg) {
    if (doc_.Double(record, 50).value_or(0.0) == rotationDeg) {
        return;
    }
    const std::string angle = dxf::FormatDouble(rotationDeg);
    if (doc_.SetValueInSubclass(record, kRotatedSubclass, 50, angle)) {
        return;
    }
    // An aligned dimension turned into a rotated one gains the subclass its angle belongs to.
    size_t end = doc_.GroupCount(record);
    for (size_t i = 1; i < end; ++i) {
        if (doc_.CodeAt(record, i) == kXDataStart) {
            end = i;
            break;
        }
    }
    doc_.InsertGroups(record, end,
                      {dxf::Group::Text(100, kRotatedSubclass), dxf::Group::Text(50, angle)});
}

bool JournalWriter::WriteText(const DrawingObject& object) {
    const auto* dim = DimensionIf(object.geometry);
    const std::optional<dxf::RecordId> record = RecordOf(object);
    if (dim == nullptr || !record) {
        return false;
    }
    const DimStyleResolver styles(doc_);
    const DimTextSource old = styles.TextSource(*record, dim->measurement);
    const DimTextWrite write = LinesToText(dim->text, old);
    if (!write.ok) {
        return Fail("размер " + std::to_string(object.ref) +
                    ": его строки текста нельзя записать как текст DXF");
    }
    if (doc_.Value(*record, 1).value_or("") != write.text) {
        if (!doc_.SetValueInSubclass(*record, kDimensionSubclass, 1, write.text)) {
            doc_.SetValue(*record, 1, write.text);
        }
    }
    if (write.toleranceOff) {
        std::string why;
        if (!doc_.SetXData(*record, "ACAD", WithToleranceDisplayOff(doc_.XData(*record, "ACAD")),
                           &why)) {
            return Fail("размер " + std::to_string(object.ref) + ": " + why);
        }
    }
    if (!WriteLibraryMark(*record, write.libraryDeviations)) {
        return Fail("размер " + std::to_string(object.ref) + ": его отклонения нельзя пометить");
    }
    WriteBlockText(*record, DisplayText(old.text.value_or(""), old), write.display);
    return true;
}

bool JournalWriter::WriteLibraryMark(dxf::RecordId record, bool marked) {
    const bool present = doc_.XData(record, kLibraryDeviationsApp).has_value();
    if (marked == present) {
        return true;
    }
    if (!marked) {
        return doc_.RemoveXData(record, kLibraryDeviationsApp);
    }
    return doc_.SetXData(record, kLibraryDeviationsApp, {dxf::Group::Integer(kXDataInteger, 1)});
}

// Splits text into pieces of at most kTextChunkBytes without cutting a UTF-8 sequence.
std::vector<std::string> TextChunks(const std::string& text) {
    std::vector<std::string> chunks;
    size_t begin = 0;
    while (text.size() - begin > kTextChunkBytes) {
        size_t end = begin + kTextChunkBytes;
        while (end > begin + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        chunks.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    chunks.push_back(text.substr(begin));
    return chunks;
}

std::string MTextOf(const dxf::Document& doc, dxf::RecordId text) {
    std::string all;
    for (const std::string& piece : doc.Values(text, 3)) {
        all += piece;
    }
    return all + doc.Value(text, 1).value_or("");
}

// The block's text shows the old display after formatting codes of its own (such as \A1;),
// which the new one keeps.
std::string NewBlockText(const std::string& current, const std::string& oldDisplay,
                         const std::string& display) {
    if (!oldDisplay.empty() && current.size() >= oldDisplay.size() &&
        current.compare(current.size() - oldDisplay.size(), oldDisplay.size(), oldDisplay) == 0) {
        return current.substr(0, current.size() - oldDisplay.size()) + display;
    }
    return display;
}

void JournalWriter::WriteBlockText(dxf::RecordId dimension, const std::string& oldDisplay,
                                   const std::string& newDisplay) {
    const std::vector<dxf::RecordId>* block = doc_.DimensionBlock(dimension);
    if (block == nullptr) {
        return;
    }
    std::optional<dxf::RecordId> text;
    for (dxf::RecordId entity : *block) {
        const std::string type = doc_.Type(entity);
        if (type == "MTEXT") {
            text = entity;
            break;
        }
        if (type == "TEXT" && !text) {
            text = entity;
        }
    }
    if (!text) {
        return;
    }
    const bool multiline = doc_.Type(*text) == "MTEXT";
    const std::string current =
        multiline ? MTextOf(doc_, *text) : doc_.Value(*text, 1).value_or("");
    const std::string display = NewBlockText(current, oldDisplay, newDisplay);
    if (display == current) {
        return;
    }
    std::vector<std::string> chunks =
        multiline ? TextChunks(display) : std::vector<std::string>{display};
    const std::string last = chunks.back();
    chunks.pop_back();
    doc_.SetValue(*text, 1, last);
    if (multiline) {
        doc_.RemoveCode(*text, 3);
        std::vector<dxf::Group> pieces;
        for (const std::string& chunk : chunks) {
            pieces.push_back(dxf::Group::Text(3, chunk));
        }
        if (!pieces.empty()) {
            doc_.InsertGroups(*text, *doc_.Find(*text, 1), pieces);
        }
    }
}

bool JournalWriter::WriteAttributes(const std::vector<int>& refs) {
    // New attributes of one object go into its XDATA together, after the ones it has.
    OrderedRefs owners;
    std::map<int, std::vector<const Attribute*>> byOwner;
    for (int ref : refs) {
        const Attribute* attribute = drawing_.FindAttribute(ref);
        if (attribute == nullptr || storage_.IsAttributeStored(ref)) {
            continue;
        }
        owners.Add(attribute->ownerRef);
        byOwner[attribute->ownerRef].push_back(attribute);
    }
    for (int owner : owners.Refs()) {
        const DrawingObject* object = drawing_.FindObject(owner);
        const std::optional<dxf::RecordId> record = object ? RecordOf(*object) : std::nullopt;
        if (!record) {
            return false;
        }
        std::vector<dxf::Group> groups =
            doc_.XData(*record, kAttributeApp).value_or(std::vector<dxf::Group>{});
        for (const Attribute* attribute : byOwner[owner]) {
            const std::vector<dxf::Group> more =
                StoredAttributeGroups(attribute->typeNumber, attribute->cells);
            groups.insert(groups.end(), more.begin(), more.end());
        }
        std::string why;
        if (!doc_.SetXData(*record, kAttributeApp, groups, &why)) {
            return Fail("атрибут объекта " + std::to_string(owner) + ": " + why);
        }
        for (const Attribute* attribute : byOwner[owner]) {
            storage_.MarkAttributeStored(attribute->ref);
        }
    }
    return true;
}

}  // namespace

bool ApplyJournal(const Drawing& drawing, DxfStorage& storage, std::string& error) {
    return JournalWriter(drawing, storage, error).Write(SortJournal(drawing.Journal()));
}

}  // namespace nimbor::model
