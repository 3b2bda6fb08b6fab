#include "nimbor/model/dxf_binding_storage.h"

#include "nimbor/model/dim_text.h"
#include "nimbor/model/dxf_binding_dimstyle.h"

namespace nimbor::model {

bool DxfStorage::CanStoreDimensionText(const DrawingObject& dimension,
                                       const DimTextLines& text) const {
    const auto* dim = DimensionIf(dimension.geometry);
    const std::optional<dxf::RecordId> record = RecordOfSourceKey(dimension.sourceKey);
    if (dim == nullptr || !record) {
        return true;  // not from the file: its save fails for reasons of its own
    }
    const DimStyleResolver styles(*document_);
    return LinesToText(text, styles.TextSource(*record, dim->measurement)).ok;
}

DxfStorage* DxfStorageOf(Drawing& drawing) {
    return dynamic_cast<DxfStorage*>(drawing.Storage());
}

SourceKey SourceKeyOf(dxf::RecordId record) {
    return SourceKey(record);
}

std::optional<dxf::RecordId> RecordOfSourceKey(const SourceKey& sourceKey) {
    if (!sourceKey.HasValue()) {
        return std::nullopt;
    }
    return sourceKey.Value();
}

}  // namespace nimbor::model
