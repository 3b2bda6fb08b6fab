#include "nimbor/app/window_capture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "nimbor/app/drawing_canvas.h"

namespace nimbor::app {
namespace {

bool WritePng(const wxBitmap& bitmap, const std::string& path, std::string& error) {
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    if (!bitmap.IsOk() ||
        !bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

bool CaptureCanvas(DrawingCanvas& canvas, const std::string& path, std::string& error) {
    const wxSize size = canvas.GetClientSize();
    wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
    {
        wxMemoryDC dc(bitmap);
        canvas.Render(dc, size);
    }
    return WritePng(bitmap, path, error);
}

bool CaptureWindow(wxWindow* window, const std::string& path, std::string& error) {
    if (window == nullptr || !window->IsShownOnScreen()) {
        error = "the window is not on screen";
        return false;
    }
    // A frame shows with its menu, tool and status bars; a control shows its client area. The
    // screen shows what lies on top, so the window's frame is brought to the front and painted
    // first. Windows catch up with the last changes (a list drops its deleted rows, sizers lay
    // out) only in their idle time, which may not have come since the previous step: the frame
    // gets it now, so that the picture shows the state after that step.
    const bool whole = window->IsTopLevel();
    wxWindow* frame = wxGetTopLevelParent(window);
    frame->Raise();
    wxIdleEvent idle;
    frame->SendIdleEvents(idle);
    frame->Refresh();
    wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_UI);
    frame->Update();
    const wxSize size = whole ? window->GetSize() : window->GetClientSize();
    const wxPoint origin = whole ? window->GetScreenPosition() : window->ClientToScreen(wxPoint());
    wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
    {
        wxMemoryDC dc(bitmap);
        wxScreenDC screen;
        dc.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    }
    return WritePng(bitmap, path, error);
}

}  // namespace nimbor::app
