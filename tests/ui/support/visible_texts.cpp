#include "tests/ui/support/visible_texts.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>

namespace dimchain::testing {
namespace {

void Add(std::vector<VisibleText>& texts, const char* where, const char* text) {
    if (text != nullptr && *text != '\0') {
        texts.push_back({where, text});
    }
}

void Add(std::vector<VisibleText>& texts, const char* where, const wxString& text) {
    Add(texts, where, text.utf8_string().c_str());
}

void WalkWidget(GtkWidget* widget, std::vector<VisibleText>& texts);

void WalkChild(GtkWidget* child, gpointer data) {
    WalkWidget(child, *static_cast<std::vector<VisibleText>*>(data));
}

void WalkWidget(GtkWidget* widget, std::vector<VisibleText>& texts) {
    // A hidden widget shows nothing; a menu's items are shown when it opens.
    if (!gtk_widget_get_visible(widget) && !GTK_IS_MENU(widget)) {
        return;
    }
    if (gchar* tip = gtk_widget_get_tooltip_text(widget)) {
        Add(texts, "tool tip", tip);
        g_free(tip);
    }
    if (GTK_IS_WINDOW(widget)) {
        Add(texts, "title", gtk_window_get_title(GTK_WINDOW(widget)));
    }
    if (GTK_IS_LABEL(widget)) {
        Add(texts, "label", gtk_label_get_text(GTK_LABEL(widget)));
    }
    if (GTK_IS_ENTRY(widget)) {
        Add(texts, "entry hint", gtk_entry_get_placeholder_text(GTK_ENTRY(widget)));
    }
    if (GTK_IS_TREE_VIEW(widget) && gtk_tree_view_get_headers_visible(GTK_TREE_VIEW(widget))) {
        GList* columns = gtk_tree_view_get_columns(GTK_TREE_VIEW(widget));
        for (GList* c = columns; c != nullptr; c = c->next) {
            auto* column = GTK_TREE_VIEW_COLUMN(c->data);
            if (gtk_tree_view_column_get_visible(column)) {
                Add(texts, "column", gtk_tree_view_column_get_title(column));
            }
        }
        g_list_free(columns);
    }
    if (GTK_IS_MENU_ITEM(widget)) {
        if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(widget))) {
            WalkWidget(submenu, texts);
        }
    }
    if (GTK_IS_CONTAINER(widget)) {
        // Internal children too: a native dialog's own parts are what the user sees.
        gtk_container_forall(GTK_CONTAINER(widget), &WalkChild, &texts);
    }
}

// The toolkit draws some windows itself (lists, status bars): their texts come from it.
void WalkDrawnWindows(wxWindow& window, std::vector<VisibleText>& texts) {
    if (!window.IsShown()) {
        return;
    }
    if (auto* list = dynamic_cast<wxListCtrl*>(&window); list != nullptr && list->InReportView()) {
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(column, item);
            Add(texts, "list column", item.GetText());
        }
    }
    if (auto* status = dynamic_cast<wxStatusBar*>(&window)) {
        for (int field = 0; field < status->GetFieldsCount(); ++field) {
            Add(texts, "status bar", status->GetStatusText(field));
        }
    }
    for (wxWindow* child : window.GetChildren()) {
        if (!child->IsTopLevel()) {
            WalkDrawnWindows(*child, texts);
        }
    }
}

}  // namespace

std::vector<VisibleText> VisibleTexts(wxWindow& window) {
    std::vector<VisibleText> texts;
    if (GtkWidget* widget = window.GetHandle()) {
        // The window itself may not be on screen yet (a dialog about to show): its parts are.
        Add(texts, "title", window.GetLabel());
        if (GTK_IS_CONTAINER(widget)) {
            gtk_container_forall(GTK_CONTAINER(widget), &WalkChild, &texts);
        }
    }
    WalkDrawnWindows(window, texts);
    return texts;
}

std::vector<VisibleText> VisibleTexts(const wxMessageDialog& box) {
    std::vector<VisibleText> texts;
    Add(texts, "title", box.GetTitle());
    Add(texts, "message", box.GetMessage());
    Add(texts, "message", box.GetExtendedMessage());
    const long style = box.GetMessageDialogStyle();
    if (style & wxYES_NO) {
        Add(texts, "button", box.GetYesLabel());
        Add(texts, "button", box.GetNoLabel());
    } else {
        Add(texts, "button", box.GetOKLabel());
    }
    if (style & wxCANCEL) {
        Add(texts, "button", box.GetCancelLabel());
    }
    if (style & wxHELP) {
        Add(texts, "button", box.GetHelpLabel());
    }
    return texts;
}

void SaveWindowPicture(wxWindow& window, const std::string& path) {
    GtkWidget* widget = window.GetHandle();
    // A window just shown is drawn once it is mapped and has had its first frame.
    for (int round = 0; round < 200 && !gtk_widget_get_mapped(widget); ++round) {
        wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_ALL);
        wxMilliSleep(5);
    }
    for (int round = 0; round < 10; ++round) {
        wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_ALL);
        wxMilliSleep(5);
    }
    const int width = std::max(gtk_widget_get_allocated_width(widget), 1);
    const int height = std::max(gtk_widget_get_allocated_height(widget), 1);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

}  // namespace dimchain::testing
