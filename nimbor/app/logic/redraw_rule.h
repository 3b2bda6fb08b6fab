// What a change of the drawing costs the canvas. The canvas keeps a picture of the drawing's
// geometry at the current view and draws highlights and selection over it, so that only a
// change of what the geometry looks like draws geometry again.
#pragma once

#include "nimbor/model/drawing_change.h"

namespace nimbor::app {

enum class Redraw {
    kNothing,  // kept with the drawing, never shown (an attribute)
    kMarks,    // highlight or selection: drawn again over the kept picture
    kObject,   // one object looks otherwise: its part of the scene and its area drawn again
    kScene,    // objects came or went: the whole scene made and drawn again
};

Redraw RedrawFor(model::ChangeKind kind);

}  // namespace nimbor::app
