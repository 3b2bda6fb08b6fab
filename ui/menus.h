// Menus made from the menu resources.
#pragma once

#include <memory>

class wxMenu;

namespace dimchain::ui {

// The first submenu of menu resource `menuId` (the chain list's context menu is 4050). Its items
// carry the commands' toolkit ids.
std::unique_ptr<wxMenu> LoadPopupMenu(int menuId);

}  // namespace dimchain::ui
