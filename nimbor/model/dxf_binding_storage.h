// What a drawing loaded from DXF keeps: the file's lossless store and which new attributes have
// already been put into it.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "nimbor/dxf/dxf_document.h"
#include "nimbor/model/drawing.h"

namespace nimbor::model {

class DxfStorage : public DrawingStorage {
public:
    explicit DxfStorage(std::unique_ptr<dxf::Document> document) : document_(std::move(document)) {}

    dxf::Document& Document() { return *document_; }
    const dxf::Document& Document() const { return *document_; }

    // A save that fails after the store took some attributes must not append them a second time
    // when it is tried again.
    bool IsAttributeStored(int attributeRef) const { return stored_.count(attributeRef) != 0; }
    void MarkAttributeStored(int attributeRef) { stored_.insert(attributeRef); }
    void ForgetStoredAttributes() { stored_.clear(); }

    // The text must map to a DXF text override that reads back as the same lines.
    bool CanStoreDimensionText(const DrawingObject& dimension,
                               const DimTextLines& text) const override;

private:
    std::unique_ptr<dxf::Document> document_;
    std::set<int> stored_;
};

// The storage of a drawing loaded from DXF, null for any other drawing.
DxfStorage* DxfStorageOf(Drawing& drawing);

// An object's sourceKey is its record in the store.
SourceKey SourceKeyOf(dxf::RecordId record);
// The record a sourceKey names, nullopt for an object that did not come from the file.
std::optional<dxf::RecordId> RecordOfSourceKey(const SourceKey& sourceKey);

}  // namespace nimbor::model
