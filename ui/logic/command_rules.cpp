#include "ui/logic/command_rules.h"

#include "ui/logic/command_table.h"

namespace dimchain::ui {

bool RuleHolds(EnableRule rule, const CommandContext& c) {
    if (c.busy) {
        return false;
    }
    switch (rule) {
        case EnableRule::kAlways:
            return true;
        case EnableRule::kWithCalc:
            return c.listExists;
        case EnableRule::kWithLinks:
            return c.listExists && c.linkCount > 0;
        case EnableRule::kWithSelection:
            return c.listExists && c.hasSelection;
        case EnableRule::kWithOtherSelection:
            return c.listExists && c.hasSelection && !c.selectionIsClosing;
        case EnableRule::kWhenCalculated:
            return c.listExists && c.calculated;
    }
    return false;
}

bool IsCommandEnabled(int id, const CommandContext& c) {
    const CommandDeclaration* command = FindCommand(id);
    return command != nullptr && RuleHolds(command->rule, c);
}

}  // namespace dimchain::ui
