// Colours as DXF names them: an index into the AutoCAD Color Index palette (group 62) or a
// true colour (group 420, 0xRRGGBB). The canvas is white like a plot, so the index 7 ("white"
// on a dark screen, black on paper) is black.
#pragma once

#include "nimbor/render/scene.h"

namespace nimbor::render {

inline constexpr int kAciByBlock = 0;
inline constexpr int kAciForeground = 7;
inline constexpr int kAciByLayer = 256;
inline constexpr Rgb kForeground{0, 0, 0};

// The palette colour of an index 1 to 255; any other index gives the foreground.
Rgb AciColour(int index);

// A group 420 value: its low 24 bits are red, green and blue.
Rgb TrueColour(long long value);

}  // namespace nimbor::render
