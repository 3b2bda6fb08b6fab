#include "nimbor/app/logic/display_style.h"

#include "nimbor/render/aci_colours.h"

namespace nimbor::app {

DisplayRole RoleOf(const model::DrawingObject& object) {
    if (object.selected) {
        return DisplayRole::kSelected;
    }
    return object.lit ? DisplayRole::kLit : DisplayRole::kNormal;
}

Rgb ColourOf(DisplayRole role) {
    switch (role) {
        case DisplayRole::kLit:
            return Rgb{220, 30, 30};
        case DisplayRole::kSelected:
            return Rgb{20, 90, 230};
        case DisplayRole::kNormal:
            break;
    }
    // Objects of no colour of their own (and of the index 7) are drawn in the plot's black.
    return Rgb{render::kForeground.r, render::kForeground.g, render::kForeground.b};
}

int PenWidthOf(DisplayRole role) {
    return role == DisplayRole::kNormal ? 1 : 2;
}

}  // namespace nimbor::app
