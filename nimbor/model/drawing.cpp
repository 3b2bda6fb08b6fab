#include "nimbor/model/drawing.h"

#include <algorithm>

namespace nimbor::model {

namespace {

// Objects and attributes are kept in ascending reference order, so a lookup is a binary search.
template <class Item>
auto FindByRef(std::vector<Item>& items, int ref) {
    auto it = std::lower_bound(items.begin(), items.end(), ref,
                               [](const Item& item, int r) { return item.ref < r; });
    return (it != items.end() && it->ref == ref) ? it : items.end();
}

}  // namespace

Drawing::Drawing(std::string fileName, int docType, std::shared_ptr<ReferenceSource> references)
    : references_(references ? std::move(references) : std::make_shared<ReferenceSource>()),
      reference_(references_->Next()),
      fileName_(std::move(fileName)),
      docType_(docType) {}

int Drawing::AddObject(ObjectKind kind, Geometry geometry, SourceKey sourceKey) {
    DrawingObject object;
    object.ref = references_->Next();
    object.kind = kind;
    object.geometry = std::move(geometry);
    object.sourceKey = sourceKey;
    object.dirty = true;
    objects_.push_back(std::move(object));
    Record(ChangeKind::kObjectAdded, objects_.back().ref);
    return objects_.back().ref;
}

int Drawing::AddLoadedObject(ObjectKind kind, Geometry geometry, SourceKey sourceKey) {
    DrawingObject object;
    object.ref = references_->Next();
    object.kind = kind;
    object.geometry = std::move(geometry);
    object.sourceKey = sourceKey;
    objects_.push_back(std::move(object));
    Notify(Change{ChangeKind::kObjectAdded, objects_.back().ref});
    return objects_.back().ref;
}

bool Drawing::SetOnHiddenLayer(int ref, bool hidden) {
    DrawingObject* object = MutableObject(ref);
    if (object == nullptr) {
        return false;
    }
    object->onHiddenLayer = hidden;
    return true;
}

const DrawingObject* Drawing::FindObject(int ref) const {
    return const_cast<Drawing*>(this)->MutableObject(ref);
}

DrawingObject* Drawing::MutableObject(int ref) {
    auto it = FindByRef(objects_, ref);
    return it == objects_.end() ? nullptr : &*it;
}

bool Drawing::RemoveObject(int ref) {
    auto it = FindByRef(objects_, ref);
    if (it == objects_.end()) {
        return false;
    }
    objects_.erase(it);
    attributes_.erase(std::remove_if(attributes_.begin(), attributes_.end(),
                                     [ref](const Attribute& a) { return a.ownerRef == ref; }),
                      attributes_.end());
    Record(ChangeKind::kObjectRemoved, ref);
    return true;
}

bool Drawing::SetGeometry(int ref, Geometry geometry) {
    DrawingObject* object = MutableObject(ref);
    // Geometry of another shape would contradict the object's kind.
    if (object == nullptr || object->geometry.index() != geometry.index()) {
        return false;
    }
    object->geometry = std::move(geometry);
    object->dirty = true;
    Record(ChangeKind::kGeometryChanged, ref);
    return true;
}

bool Drawing::SetDimensionText(int ref, const DimTextLines& text) {
    DrawingObject* object = MutableObject(ref);
    auto* dim = object ? DimensionIf(object->geometry) : nullptr;
    if (dim == nullptr) {
        return false;
    }
    if (dim->text == text) {
        return true;
    }
    dim->text = text;
    object->dirty = true;
    Record(ChangeKind::kDimensionTextChanged, ref);
    return true;
}

bool Drawing::SetLit(int ref, bool on) {
    DrawingObject* object = MutableObject(ref);
    if (object == nullptr) {
        return false;
    }
    if (object->lit != on) {
        object->lit = on;
        Notify(Change{ChangeKind::kDisplayChanged, ref});
    }
    return true;
}

bool Drawing::SetSelected(int ref, bool on) {
    DrawingObject* object = MutableObject(ref);
    if (object == nullptr) {
        return false;
    }
    if (object->selected != on) {
        object->selected = on;
        Notify(Change{ChangeKind::kDisplayChanged, ref});
    }
    return true;
}

int Drawing::AddAttribute(int ownerRef, double typeNumber, std::vector<std::string> cells,
                          SourceKey sourceKey) {
    if (!ContainsObject(ownerRef)) {
        return 0;
    }
    Attribute attribute;
    attribute.ref = references_->Next();
    attribute.ownerRef = ownerRef;
    attribute.typeNumber = typeNumber;
    attribute.cells = std::move(cells);
    attribute.sourceKey = sourceKey;
    attribute.dirty = true;
    attributes_.push_back(std::move(attribute));
    Record(ChangeKind::kAttributeAdded, attributes_.back().ref);
    return attributes_.back().ref;
}

const Attribute* Drawing::FindAttribute(int ref) const {
    auto& attributes = const_cast<std::vector<Attribute>&>(attributes_);
    auto it = FindByRef(attributes, ref);
    return it == attributes.end() ? nullptr : &*it;
}

void Drawing::SetViewScale(double pixelsPerUnit) {
    // A zero, negative or non-finite scale would give a useless radius; keep the last good one.
    if (pixelsPerUnit > 0.0 && pixelsPerUnit < 1e300) {
        viewScale_ = pixelsPerUnit;
    }
}

void Drawing::AddObserver(DrawingObserver* observer) {
    if (observer != nullptr &&
        std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void Drawing::RemoveObserver(DrawingObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Drawing::MarkSaved() {
    journal_.clear();
    for (DrawingObject& object : objects_) {
        object.dirty = false;
    }
    for (Attribute& attribute : attributes_) {
        attribute.dirty = false;
    }
}

void Drawing::Record(ChangeKind kind, int ref) {
    const Change change{kind, ref};
    journal_.push_back(change);
    Notify(change);
}

void Drawing::Notify(const Change& change) {
    // An observer may remove itself while being told.
    const std::vector<DrawingObserver*> observers = observers_;
    for (DrawingObserver* observer : observers) {
        observer->OnDrawingChanged(*this, change);
    }
}

}  // namespace nimbor::model
