// The library's pictures as SVG documents of 16 x 16 units (the arrows 10 x 10), so that they
// stay sharp at every scale.
#pragma once

#include <array>

namespace dimchain::res {

// The tool bar's pictures (bitmap 4049), each named for what it shows; a command's declaration
// names its picture.
enum class ToolImageId {
    kNone,
    kNewCalc,
    kOpenCalc,
    kSaveCalc,
    kDimension,
    kClosingDimension,
    kEditLink,
    kDeleteLink,
    kRefreshFromDoc,
    kApplyToDoc,
    kRecalc,
    kReport,
    kSettings,
    kHelp,
    kAnalysis,
};

// Null for kNone and for a number that names no picture.
const char* ToolImageSvg(ToolImageId image);
// Bitmap 4055: the main frame's small icon.
const char* SmallIconSvg();
// Bitmap 4059: the sort triangles, pointing down (0) and up (1).
const std::array<const char*, 2>& SortArrowSvgs();

}  // namespace dimchain::res
