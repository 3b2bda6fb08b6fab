/*
 * Sorts a kind of drawing change into how much must be drawn again.
 */
#include "nimbor/app/logic/redraw_rule.h"

namespace nimbor::app {

Redraw RedrawFor(model::ChangeKind kind) {
    switch (kind) {
        case model::ChangeKind::kAttributeAdded:
            return Redraw::kNothing;
        case model::ChangeKind::kDisplayChanged:
            return Redraw::kMarks;
        case model::ChangeKind::kGeometryChanged:
        case model::ChangeKind::kDimensionTextChanged:
            return Redraw::kObject;
        // Shares the return below the switch with values outside the listed kinds, so an
        // unforeseen change redraws everything.
        case model::ChangeKind::kObjectAdded:
        case model::ChangeKind::kObjectRemoved:
            break;
    }
    return Redraw::kScene;
}

}  // namespace nimbor::app
