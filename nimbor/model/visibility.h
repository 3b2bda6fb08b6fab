// Which objects of a drawing are shown: drawn, fitted into the view and picked.
//
// An object is left out when its author does not see it (a frozen or switched-off layer, the
// layer "Defpoints", an invisible entity) or when its geometry cannot be drawn: coordinates,
// sizes or angles that are no numbers, infinite, or beyond any drawing's extent. Such geometry
// would otherwise reach the graphics library, where a huge arc takes minutes and gigabytes and a
// non-finite angle gives invalid matrices.
#pragma once

#include <string>

#include "nimbor/model/drawing.h"
#include "nimbor/model/drawing_object.h"

namespace nimbor::model {

// No drawing of a part reaches this far from its origin or has a piece this large: a thousand
// kilometres in millimetres. Coordinates and sizes beyond it are taken as damage, not geometry.
constexpr double kMaxDrawingExtent = 1e9;

// True when every coordinate, size and angle of the geometry is finite and within the extent.
bool HasDrawableGeometry(const Geometry& geometry);

// True when the object is drawn, fitted and picked.
bool IsShown(const DrawingObject& object);

// How many objects of the drawing are left out.
int CountLeftOut(const Drawing& drawing);

// What the host's status bar says about them: empty when none is left out.
std::string LeftOutNote(int count);

}  // namespace nimbor::model
