// The first linear dimensions of a generated drawing, which the write-back benchmarks change.
#pragma once

#include <vector>

#include "nimbor/model/drawing.h"

namespace dimchain::bench {

inline std::vector<int> FirstDimensions(const nimbor::model::Drawing& drawing, int count) {
    std::vector<int> refs;
    for (const auto& object : drawing.Objects()) {
        if (object.kind == nimbor::model::ObjectKind::kLinearDimension &&
            static_cast<int>(refs.size()) < count) {
            refs.push_back(object.ref);
        }
    }
    return refs;
}

}  // namespace dimchain::bench
