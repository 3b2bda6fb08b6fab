// How an object's display state shows: normal objects keep the colour the drawing gives them;
// selection (what a library marked for the user) is drawn over highlighting (the chain being
// built), so a selected object stays recognisable inside a lit chain.
#pragma once

#include <cstdint>

#include "nimbor/model/drawing_object.h"

namespace nimbor::app {

enum class DisplayRole { kNormal, kLit, kSelected };

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

DisplayRole RoleOf(const model::DrawingObject& object);

Rgb ColourOf(DisplayRole role);

// Lit and selected objects are drawn with a wider pen than the rest.
int PenWidthOf(DisplayRole role);

inline constexpr Rgb kBackgroundColour{255, 255, 255};

}  // namespace nimbor::app
