#include "nimbor/model/dxf_binding_storage.h"

#include <charconv>

#include "nimbor/model/dim_text.h"
#include "nimbor/model/dxf_binding_dimstyle.h"

namespace nimbor::model {

bool DxfStorage::CanStoreDimensionText(const DrawingObject& dimension,
                                       const DimTextLines& text) const {
    const auto* dim = std::get_if<LinearDimensionGeometry>(&dimension.geometry);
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

std::string SourceKeyOf(dxf::RecordId record) {
    return std::to_string(record);
}

std::optional<dxf::RecordId> RecordOfSourceKey(const std::string& sourceKey) {
    dxf::RecordId record = 0;
    const char* end = sourceKey.data() + sourceKey.size();
    auto [at, ec] = std::from_chars(sourceKey.data(), end, record);
    if (sourceKey.empty() || ec != std::errc() || at != end) {
        return std::nullopt;
    }
    return record;
}

}  // namespace nimbor::model
