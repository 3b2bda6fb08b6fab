#include "ui/tool_hover.h"

#include <wx/toolbar.h>
#include <wx/utils.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace dimchain::ui {

#ifdef __WXGTK__
namespace {

// The toolkit's GTK tool bar inside the window it gives as its handle.
GtkToolbar* FindGtkToolbar(GtkWidget* widget) {
    if (widget == nullptr) {
        return nullptr;
    }
    if (GTK_IS_TOOLBAR(widget)) {
        return GTK_TOOLBAR(widget);
    }
    GtkToolbar* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr && found == nullptr; child = child->next) {
            found = FindGtkToolbar(static_cast<GtkWidget*>(child->data));
        }
        g_list_free(children);
    }
    return found;
}

// A button's place on screen: buttons have no window of their own, so their allocation is
// relative to the window they are drawn in.
wxRect ScreenRectOf(GtkWidget* item) {
    GtkAllocation box;
    gtk_widget_get_allocation(item, &box);
    int x = 0;
    int y = 0;
    if (GdkWindow* window = gtk_widget_get_window(item)) {
        gdk_window_get_origin(window, &x, &y);
    }
    return wxRect(x + box.x, y + box.y, box.width, box.height);
}

}  // namespace
#endif

int ToolUnderPointer(wxToolBar& bar) {
    if (!bar.IsShownOnScreen()) {
        return wxID_NONE;
    }
    const wxPoint at = wxGetMousePosition();
    if (!bar.GetScreenRect().Contains(at)) {
        return wxID_NONE;
    }
#ifdef __WXGTK__
    GtkToolbar* toolbar = FindGtkToolbar(static_cast<GtkWidget*>(bar.GetHandle()));
    if (toolbar == nullptr) {
        return wxID_NONE;
    }
    // The toolkit's buttons stand in the bar's order, separators included.
    const int count = gtk_toolbar_get_n_items(toolbar);
    for (int pos = 0; pos < count; ++pos) {
        if (ScreenRectOf(GTK_WIDGET(gtk_toolbar_get_nth_item(toolbar, pos))).Contains(at)) {
            const wxToolBarToolBase* tool = bar.GetToolByPos(pos);
            return tool != nullptr && !tool->IsSeparator() ? tool->GetId() : wxID_NONE;
        }
    }
#endif
    return wxID_NONE;
}

}  // namespace dimchain::ui
