#include "ui/menus.h"

#include <wx/menu.h>

#include "ui/logic/command_table.h"
#include "ui/logic/toolkit_ids.h"

namespace dimchain::ui {

std::unique_ptr<wxMenu> LoadPopupMenu(int menuId) {
    auto menu = std::make_unique<wxMenu>();
    bool inFirst = false;
    for (const MenuItem& item : MenuItems(menuId)) {
        if (item.id == kSubmenuOpen) {
            if (inFirst) {
                break;
            }
            inFirst = true;
        } else if (item.id == kSubmenuClose) {
            break;
        } else if (!inFirst) {
            continue;
        } else if (item.id == kSeparator) {
            menu->AppendSeparator();
        } else {
            const CommandDeclaration* command = FindCommand(item.id);
            menu->Append(ToolkitId(item.id), wxString::FromUTF8(item.text),
                         command != nullptr ? wxString::FromUTF8(command->prompt) : wxString());
        }
    }
    return menu;
}

}  // namespace dimchain::ui
