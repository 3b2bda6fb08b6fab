// The library's pictures as the windows use them, drawn from the SVG resources.
#pragma once

#include <wx/bmpbndl.h>
#include <wx/icon.h>
#include <wx/imaglist.h>

#include <memory>

#include "res/tool_images.h"

namespace dimchain::ui {

// A tool bar picture, 16 x 16 at the default scale; empty for res::ToolImageId::kNone.
wxBitmapBundle ToolImage(res::ToolImageId image);
// The main frame's small icon.
wxIcon SmallIcon();
// The chain list's small image list: the sort triangles of bitmap 4059, pointing down (image
// kSortArrowDown) and up (kSortArrowUp), each in the middle of a transparent image 22 pixels high
// at the default scale. No row shows an image, but their height makes every row 22 pixels high,
// and the header shows the triangles beside the sorted column's text.
inline constexpr int kSortArrowDown = 0;
inline constexpr int kSortArrowUp = 1;
std::unique_ptr<wxImageList> ListImages(double scale);

}  // namespace dimchain::ui
