// Every command of the library, declared once: its number, texts, picture, place on the tool bar
// and in the menus, enable rule, key and handler. The tool bar, the menus, the enable updates,
// the dispatch of tools, menu items, script commands and the Delete key are all made from it.
// Toolkit-free, so that the windows and the tests share it.
#pragma once

#include <string>
#include <vector>

#include "res/ids.h"
#include "res/tool_images.h"

namespace dimchain::ui {

// What the commands do. The main frame implements it and is the one place the handlers run.
class ICommandHandlers {
public:
    virtual ~ICommandHandlers() = default;
    virtual void NewCalc() = 0;
    virtual void OpenCalc() = 0;
    virtual void SaveCalc() = 0;
    virtual void AddLinks() = 0;
    virtual void PickClosing() = 0;
    virtual void EditLink() = 0;
    virtual void DeleteLink() = 0;
    virtual void RefreshFromDoc() = 0;
    virtual void ApplyToDoc() = 0;
    virtual void Recalc() = 0;
    virtual void Report() = 0;
    virtual void Settings() = 0;
    virtual void Help() = 0;
    virtual void ShowLink() = 0;
    virtual void MakeClosing() = 0;
    virtual void RenameLink() = 0;
    virtual void Analysis() = 0;
};
using CommandHandler = void (ICommandHandlers::*)();

// When a command is enabled; no command is while the library is busy.
enum class EnableRule {
    kAlways,              // the frame's and the application's own commands
    kWithCalc,            // a calculation is shown
    kWithLinks,           // the calculation has links
    kWithSelection,       // a row is selected
    kWithOtherSelection,  // a row other than the closing link's is selected
    kWhenCalculated,      // the closing link has been calculated
};

// The key of the chain list that runs a command.
enum class CommandKey { kNone, kDelete };

// A button's place on the tool bar; position -1: no button.
struct ToolSlot {
    int position = -1;
    bool separatorBefore = false;
};

// An item's place in a menu; a null text: not in that menu.
struct MenuPlace {
    const char* text = nullptr;
    int submenu = 0;  // the main menu's submenus in kMainSubmenus order; 0 in the context menu
    int position = 0;
    bool separatorBefore = false;
};

struct CommandDeclaration {
    int id;
    const char* prompt;   // status-bar prompt (long help)
    const char* toolTip;  // tool tip (short help); empty for commands without a button
    res::ToolImageId image;
    ToolSlot tool;
    MenuPlace mainMenu;
    MenuPlace contextMenu;
    EnableRule rule;
    CommandKey key;
    CommandHandler handler;
};

// Every command, in the order of the tool bar, then those only the context menu offers.
const std::vector<CommandDeclaration>& Commands();
// Null for an unknown command.
const CommandDeclaration* FindCommand(int id);
// The command a key runs; null for a key that runs none.
const CommandDeclaration* CommandOfKey(CommandKey key);

// The resource form of a command string: the prompt, a line feed, the tool tip.
std::string CommandString(int id);

// The tool bar's commands in button order, kSeparator standing for a separator.
inline constexpr int kSeparator = 0;
std::vector<int> ToolBarLayout();

// The captions of the main menu's submenus.
inline constexpr const char* kMainSubmenus[] = {"&Расчет", "&Звено", "&Справка"};

// The items of a menu resource (res::kMenuMain, res::kMenuChainList) in resource form: -1 opens
// a submenu (its caption in `text`), which runs to the next -2; kSeparator is a separator.
// Empty for an unknown menu.
inline constexpr int kSubmenuOpen = -1;
inline constexpr int kSubmenuClose = -2;
struct MenuItem {
    int id;
    const char* text;
};
const std::vector<MenuItem>& MenuItems(int menuId);

}  // namespace dimchain::ui
