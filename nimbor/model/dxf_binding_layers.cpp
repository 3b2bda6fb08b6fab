#include "nimbor/model/dxf_binding_layers.h"

#include <algorithm>
#include <cctype>

namespace nimbor::model {

namespace {

constexpr int kFrozenFlag = 0x1;
constexpr int kInvisibleEntity = 1;  // group 60

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

LayerVisibility::LayerVisibility(const dxf::Document& document) : document_(document) {
    unseen_.insert("DEFPOINTS");
    for (dxf::RecordId layer : document.TableEntries("LAYER")) {
        const bool frozen = (document.Integer(layer, 70).value_or(0) & kFrozenFlag) != 0;
        // A layer is switched off by a negative colour number.
        const bool off = document.Integer(layer, 62).value_or(7) < 0;
        if (frozen || off) {
            unseen_.insert(Upper(document.Value(layer, 2).value_or("")));
        }
    }
}

bool LayerVisibility::IsSeen(dxf::RecordId entity) const {
    if (document_.Integer(entity, 60).value_or(0) == kInvisibleEntity) {
        return false;
    }
    return unseen_.count(Upper(document_.Value(entity, 8).value_or("0"))) == 0;
}

}  // namespace nimbor::model
