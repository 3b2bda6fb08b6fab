// When each command of the library is enabled.
#pragma once

#include <cstddef>

namespace dimchain::ui {

// What the rules look at.
struct CommandContext {
    bool busy = false;
    bool listExists = false;  // a calculation is shown (the chain list's window exists)
    size_t linkCount = 0;
    bool hasSelection = false;
    bool selectionIsClosing = false;
    bool calculated = false;  // the calculation's closing link has been calculated
};

enum class EnableRule;

// Whether `rule` holds in `context`; none does while the library is busy.
bool RuleHolds(EnableRule rule, const CommandContext& context);

// The enabled state of command `id` by its declared rule; commands the library does not know are
// disabled.
bool IsCommandEnabled(int id, const CommandContext& context);

}  // namespace dimchain::ui
