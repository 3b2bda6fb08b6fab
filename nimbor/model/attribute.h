// A host attribute: a typed row of string cells attached to one drawing object.
#pragma once

#include <string>
#include <vector>

#include "nimbor/model/drawing_object.h"

namespace nimbor::model {

struct Attribute {
    int ref = 0;
    int ownerRef = 0;
    double typeNumber = 0.0;
    std::vector<std::string> cells;  // the attribute's one value row
    SourceKey sourceKey;             // the storage layer's own key, as for objects
    bool dirty = false;              // created since the drawing was loaded or last saved
};

}  // namespace nimbor::model
