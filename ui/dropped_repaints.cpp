#include "ui/dropped_repaints.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace dimchain::ui {

#ifdef __WXGTK__
namespace {

// GDK's hook has no room for a context; only one window drops its repaints at a time.
GdkWindow* g_dropping = nullptr;

void DropInvalidation(GdkWindow* window, cairo_region_t* region) {
    if (window == g_dropping) {
        cairo_region_subtract(region, region);
    }
}

}  // namespace

DroppedRepaints::DroppedRepaints(wxWindow& window) {
    GdkWindow* drawn = window.GTKGetDrawingWindow();
    if (drawn == nullptr || g_dropping != nullptr) {
        return;
    }
    // The hook sees what is asked for in the window and in its children, in its own
    // coordinates, before it becomes part of what the display repaints.
    gdk_window_set_invalidate_handler(drawn, DropInvalidation);
    g_dropping = drawn;
    dropping_ = drawn;
}

DroppedRepaints::~DroppedRepaints() {
    if (dropping_ != nullptr) {
        gdk_window_set_invalidate_handler(static_cast<GdkWindow*>(dropping_), nullptr);
        g_dropping = nullptr;
    }
}

#else

DroppedRepaints::DroppedRepaints(wxWindow&) {}

DroppedRepaints::~DroppedRepaints() = default;

#endif

}  // namespace dimchain::ui
