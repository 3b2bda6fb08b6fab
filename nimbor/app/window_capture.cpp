#include "nimbor/app/window_capture.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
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
        error = "Не удалось записать " + path;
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
        error = "окна нет на экране";
        return false;
    }
    // The window draws itself into a picture of its own, as it is now: what covers it on screen
    // and what the screen has not repainted yet do not matter. Windows catch up with the last
    // changes (a list drops its deleted rows, sizers lay out) only in their idle time, which may
    // not have come since the previous step: the window's frame gets it first.
    wxIdleEvent idle;
    wxGetTopLevelParent(window)->SendIdleEvents(idle);
    GtkWidget* widget = window->GetHandle();
    const int width = std::max(gtk_widget_get_allocated_width(widget), 1);
    const int height = std::max(gtk_widget_get_allocated_height(widget), 1);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) {
        error = "Не удалось записать " + path;
    }
    return written;
}

}  // namespace nimbor::app
