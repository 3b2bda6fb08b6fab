// The status bar under a real mouse pointer moving over the tool bar: every button's prompt,
// whether the button is enabled or not, and the idle text once the pointer has left the bar.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "res/ids.h"
#include "tests/ui/support/gui_host.h"
#include "ui/logic/command_table.h"
#include "ui/logic/toolkit_ids.h"

namespace dimchain::testing {
namespace {

using namespace res;

// The GTK tool bar inside the toolkit's tool bar window.
GtkWidget* GtkBar(GtkWidget* widget) {
    if (GTK_IS_TOOLBAR(widget)) {
        return widget;
    }
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c != nullptr && found == nullptr; c = c->next) {
            found = GtkBar(static_cast<GtkWidget*>(c->data));
        }
        g_list_free(children);
    }
    return found;
}

class ToolStatusTest : public GuiHostTest {
protected:
    // The middle of a command's button on screen, from the toolkit's own layout of the bar.
    wxPoint ButtonCentre(int command) {
        wxToolBar* bar = ToolBar();
        const int pos = bar->GetToolPos(ui::ToolkitId(command));
        GtkWidget* gtkBar = GtkBar(static_cast<GtkWidget*>(bar->GetHandle()));
        GtkWidget* item = GTK_WIDGET(gtk_toolbar_get_nth_item(GTK_TOOLBAR(gtkBar), pos));
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(item, gtkBar, 0, 0, &x, &y);
        GtkAllocation box;
        gtk_widget_get_allocation(item, &box);
        int originX = 0;
        int originY = 0;
        gdk_window_get_origin(gtk_widget_get_window(gtkBar), &originX, &originY);
        GtkAllocation barBox;
        gtk_widget_get_allocation(gtkBar, &barBox);
        // The bar's own origin in its window, then the button inside the bar.
        const int left = gtk_widget_get_has_window(gtkBar) ? 0 : barBox.x;
        const int top = gtk_widget_get_has_window(gtkBar) ? 0 : barBox.y;
        return wxPoint(originX + left + x + box.width / 2, originY + top + y + box.height / 2);
    }
    std::string Status() const {
        return MainFrame()->GetStatusBar()->GetStatusText().utf8_string();
    }
    // Moves the pointer and waits until the status bar shows `expected`.
    bool PointAt(const wxPoint& at, const std::string& expected) {
        wxUIActionSimulator().MouseMove(at);
        return FlushUntil([&] {
            wxMilliSleep(2);
            return Status() == expected;
        });
    }
};

TEST_F(ToolStatusTest, ShowsThePromptOfEveryButtonUnderThePointerEnabledOrNot) {
    RunLibrary([&] {
        Command(ID_CALC_NEW);
        MainFrame()->Raise();
        Flush();
        // Without a selection the link commands are disabled; the file commands are not.
        const std::vector<std::pair<int, bool>> buttons = {
            {ID_LINK_EDIT, false}, {ID_CALC_NEW, true},     {ID_LINK_DELETE, false},
            {ID_DOC_APPLY, false}, {ID_CALC_RECALC, false}, {ID_HELP_FINDER, true},
        };
        for (const auto& [command, enabled] : buttons) {
            EXPECT_EQ(Enabled(command), enabled) << command;
            const std::string prompt = ui::FindCommand(command)->prompt;
            EXPECT_TRUE(PointAt(ButtonCentre(command), prompt))
                << command << " shows '" << Status() << "'";
        }
        // Off the bar, over the list: the idle text again.
        const wxRect list = List()->GetScreenRect();
        EXPECT_TRUE(PointAt(list.GetPosition() + wxPoint(list.width / 2, list.height / 2), " "))
            << "shows '" << Status() << "'";
        EXPECT_TRUE(CloseMain());
    });
}

}  // namespace
}  // namespace dimchain::testing
