#include "ui/tool_art.h"

#include <wx/image.h>

#include "res/tool_images.h"

namespace dimchain::ui {

wxBitmapBundle ToolImage(res::ToolImageId image) {
    const char* svg = res::ToolImageSvg(image);
    return svg != nullptr ? wxBitmapBundle::FromSVG(svg, wxSize(16, 16)) : wxBitmapBundle();
}

wxIcon SmallIcon() {
    wxIcon icon;
    icon.CopyFromBitmap(
        wxBitmapBundle::FromSVG(res::SmallIconSvg(), wxSize(16, 16)).GetBitmap(wxSize(16, 16)));
    return icon;
}

std::unique_ptr<wxImageList> ListImages(double scale) {
    constexpr int kArrowSide = 10;
    constexpr int kRowHeight = 22;
    const int side = static_cast<int>(kArrowSide * scale + 0.5);
    const int height = static_cast<int>(kRowHeight * scale + 0.5);
    auto images = std::make_unique<wxImageList>(side, height, false, 2);
    for (const char* svg : res::SortArrowSvgs()) {
        const wxImage arrow = wxBitmapBundle::FromSVG(svg, wxSize(side, side))
                                  .GetBitmap(wxSize(side, side))
                                  .ConvertToImage();
        wxImage image(side, height);
        image.InitAlpha();
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < height; ++y) {
                image.SetAlpha(x, y, 0);
            }
        }
        image.Paste(arrow, 0, (height - side) / 2, wxIMAGE_ALPHA_BLEND_COMPOSE);
        images->Add(wxBitmap(image));
    }
    return images;
}

}  // namespace dimchain::ui
