// Which object lies under a point: distances from a point to each kind of object.
#pragma once

#include "nimbor/model/drawing.h"
#include "nimbor/model/drawing_object.h"
#include "nimbor/model/geometry.h"

namespace nimbor::model {

// Text boxes are estimated, not measured: a character is this many text heights wide.
constexpr double kCharacterWidthFactor = 0.7;

// Distance from `p` to what the object shows. A linear dimension shows its two extension lines
// (from the origins to the dimension line), the dimension line between their feet and its text
// box (centred on the text point, along the dimension line); texts show their box.
double DistanceToObject(const DrawingObject& object, Point p);

// The shown object (visibility.h) nearest to `p` no farther than `radius`, or 0. Of objects at
// the same distance a linear dimension wins over any other object, which a library picking
// links asks for; otherwise the one drawn last, which lies on top, wins.
int FindObjectAt(const Drawing& drawing, Point p, double radius);

}  // namespace nimbor::model
