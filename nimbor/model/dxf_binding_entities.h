// The drawing objects the entities of a DXF file make.
#pragma once

#include <functional>
#include <vector>

#include "nimbor/dxf/dxf_document.h"
#include "nimbor/model/drawing_object.h"
#include "nimbor/model/dxf_binding_tags.h"

namespace nimbor::model {

struct EntityObject {
    dxf::RecordId record = 0;
    ObjectKind kind = ObjectKind::kOtherEntity;
    Geometry geometry;
    bool seen = true;                         // see LayerVisibility
    std::vector<StoredAttribute> attributes;  // stored in the entity's XDATA
};

// Hands the objects of the ENTITIES section to `visit` one by one in file order (see
// dxf_binding.h for what becomes what); a drawing of a million entities is never held twice.
// The objects are read in other threads too; `visit` runs in the calling thread.
void ForEachEntityObject(const dxf::Document& document,
                         const std::function<void(EntityObject&)>& visit);

// The DIMENSION's type: group 70 without its flag bits (0 rotated, 1 aligned, ...).
int DimensionType(const dxf::Document& document, dxf::RecordId dimension);

// The length a linear dimension measures: group 42 when the file gives it, else computed.
double DimensionMeasurement(const dxf::Document& document, dxf::RecordId dimension,
                            const LinearDimensionGeometry& geometry);

}  // namespace nimbor::model
