// Which entities of a DXF file their author sees: the state of their layers and their own
// visibility flag.
#pragma once

#include <string>
#include <unordered_set>

#include "nimbor/dxf/dxf_document.h"

namespace nimbor::model {

class LayerVisibility {
public:
    explicit LayerVisibility(const dxf::Document& document);

    // False when the entity lies on a frozen or switched-off layer or on "Defpoints" (which CAD
    // programs show for their construction points and never plot), or is itself invisible.
    bool IsSeen(dxf::RecordId entity) const;

private:
    const dxf::Document& document_;
    std::unordered_set<std::string> unseen_;  // upper-case names, as layer names ignore case
};

}  // namespace nimbor::model
