// The ids the toolkit is given for the library's commands. Menu items of the toolkit take ids
// below 0x7FFF only, while several command numbers lie above it; the command numbers stay the
// commands' names everywhere else (the command table, dispatch, script mode), so they are mapped
// where menus and the tool bar are built and mapped back where their events arrive.
#pragma once

namespace dimchain::ui {

// Ids from here up stand for the command numbers above the toolkit's limit, in table order.
inline constexpr int kFirstMappedToolkitId = 0x7000;
// The toolkit accepts menu item ids below this one.
inline constexpr int kToolkitIdLimit = 0x7FFF;

// The id menus and tool bar carry for command `command`; numbers the toolkit accepts stay.
int ToolkitId(int command);
// The command number of a toolkit id; ids that stand for no mapped command stay as they are.
int CommandOfToolkitId(int toolkitId);

}  // namespace dimchain::ui
