// One open drawing: its objects in file order, their attributes, display state and the journal
// of changes that the storage layer writes back.
//
// References of objects, attributes and the drawing itself come from one source shared by the
// session, so a reference names exactly one thing and is never reused while the session lasts.
// Objects keep the order in which they were added: a loader adds them in file order, later
// additions follow. A loader populates the drawing and then calls MarkSaved, so loading leaves
// no changes behind.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "nimbor/model/attribute.h"
#include "nimbor/model/drawing_change.h"
#include "nimbor/model/drawing_object.h"
#include "nimbor/model/reference_source.h"

namespace nimbor::model {

// Document types as the automation interface reports them; a DXF drawing is a drawing.
constexpr int kDrawingDocType = 1;
constexpr int kFragmentDocType = 2;

// Picking aperture in screen pixels and the view scale a drawing starts with (pixels per
// drawing unit), which give a pick radius of 2 drawing units until the view sets its scale.
constexpr double kPickAperturePixels = 6.0;
constexpr double kDefaultViewScale = 3.0;

// What a storage layer keeps with a drawing it loaded (the parsed file, its own bookkeeping), so
// that saving can write back exactly what changed. The model never looks inside.
class DrawingStorage {
public:
    virtual ~DrawingStorage() = default;
    // False when the storage could not save `text` as the dimension's text, so that a text is
    // refused when it is set rather than failing the drawing's save later.
    virtual bool CanStoreDimensionText(const DrawingObject& /*dimension*/,
                                       const DimTextLines& /*text*/) const {
        return true;
    }
};

class Drawing {
public:
    explicit Drawing(std::string fileName, int docType = kDrawingDocType,
                     std::shared_ptr<ReferenceSource> references = nullptr);
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    int Reference() const { return reference_; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
    int DocType() const { return docType_; }

    // ---- storage
    DrawingStorage* Storage() const { return storage_.get(); }
    void SetStorage(std::unique_ptr<DrawingStorage> storage) { storage_ = std::move(storage); }

    // ---- objects
    int AddObject(ObjectKind kind, Geometry geometry, SourceKey sourceKey = {});
    // As AddObject for an object a loader read from the drawing's file: it is no change to save,
    // so it is told to observers but leaves nothing in the journal (a million objects' entries
    // would be held until MarkSaved only to be dropped).
    int AddLoadedObject(ObjectKind kind, Geometry geometry, SourceKey sourceKey);
    // Room for `count` objects in all, so that a loader that knows their number fills the
    // drawing without regrowing it.
    void ReserveObjects(size_t count) { objects_.reserve(count); }
    const DrawingObject* FindObject(int ref) const;
    bool ContainsObject(int ref) const { return FindObject(ref) != nullptr; }
    const std::vector<DrawingObject>& Objects() const { return objects_; }
    // Removes the object and its attributes; false when there is no such object.
    bool RemoveObject(int ref);
    // False when there is no such object.
    bool SetGeometry(int ref, Geometry geometry);
    // Replaces a linear dimension's text; false when `ref` is no linear dimension. Setting the
    // text it already has changes nothing.
    bool SetDimensionText(int ref, const DimTextLines& text);
    bool SetLit(int ref, bool on);
    // Marks the object as one its author does not see (see DrawingObject::onHiddenLayer).
    bool SetOnHiddenLayer(int ref, bool hidden);
    bool SetSelected(int ref, bool on);

    // ---- attributes, in the order they were added (file order, then creation order)
    // Returns the attribute's reference, 0 when the owner does not exist.
    int AddAttribute(int ownerRef, double typeNumber, std::vector<std::string> cells,
                     SourceKey sourceKey = {});
    const Attribute* FindAttribute(int ref) const;
    const std::vector<Attribute>& Attributes() const { return attributes_; }

    // ---- view
    void SetViewScale(double pixelsPerUnit);
    double ViewScale() const { return viewScale_; }
    double PickRadius() const { return kPickAperturePixels / viewScale_; }

    // ---- changes
    void AddObserver(DrawingObserver* observer);
    void RemoveObserver(DrawingObserver* observer);
    // Changes to save since loading or the last MarkSaved, in the order they happened (display
    // changes are not recorded).
    const std::vector<Change>& Journal() const { return journal_; }
    bool IsModified() const { return !journal_.empty(); }
    // Clears the journal and every dirty flag: what the drawing holds is what the file holds.
    void MarkSaved();

private:
    DrawingObject* MutableObject(int ref);
    void Record(ChangeKind kind, int ref);
    void Notify(const Change& change);

    std::shared_ptr<ReferenceSource> references_;
    int reference_ = 0;
    std::string fileName_;
    int docType_ = kDrawingDocType;
    std::vector<DrawingObject> objects_;  // ascending references, which is their order
    std::vector<Attribute> attributes_;   // ascending references, which is their order
    double viewScale_ = kDefaultViewScale;
    std::vector<DrawingObserver*> observers_;
    std::vector<Change> journal_;
    std::unique_ptr<DrawingStorage> storage_;
};

}  // namespace nimbor::model
