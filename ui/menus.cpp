#include "ui/menus.h"

#include <wx/menu.h>

#include "res/command_table.h"
#include "ui/logic/toolkit_ids.h"

namespace dimchain::ui {

std::unique_ptr<wxMenu> LoadPopupMenu(int menuId) {
    auto menu = std::make_unique<wxMenu>();
    bool inFirst = false;
    for (const res::MenuItem& item : res::MenuItems(menuId)) {
        if (item.id == -1) {
            if (inFirst) {
                break;
            }
            inFirst = true;
        } else if (item.id == -2) {
            break;
        } else if (!inFirst) {
            continue;
        } else if (item.id == res::kSeparator) {
            menu->AppendSeparator();
        } else {
            const res::CommandText* text = res::FindCommandText(item.id);
            menu->Append(ToolkitId(item.id), wxString::FromUTF8(item.text),
                         text != nullptr ? wxString::FromUTF8(text->prompt) : wxString());
        }
    }
    return menu;
}

}  // namespace dimchain::ui
