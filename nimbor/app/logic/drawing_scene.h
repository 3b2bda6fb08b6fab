// What the canvas shows of a drawing, as a scene (see nimbor/render/scene.h): each object in
// file order, drawn from its DXF entity as CAD programs draw it, or from the model's geometry
// where the object has no entity or a library changed it since it was loaded (a linear
// dimension whose text or points changed is drawn by the host itself, in its style).
#pragma once

#include "nimbor/model/drawing.h"
#include "nimbor/render/scene.h"

namespace nimbor::app {

render::Scene BuildScene(const model::Drawing& drawing);

// The scene of object `index` alone, as BuildScene would draw it (its one scene object).
render::Scene BuildObjectScene(const model::Drawing& drawing, size_t index);

}  // namespace nimbor::app
