#include "ui/logic/toolkit_ids.h"

#include <vector>

#include "ui/logic/command_table.h"

namespace dimchain::ui {

namespace {

// The command numbers the toolkit does not take, in declaration order.
const std::vector<int>& MappedCommands() {
    static const std::vector<int> commands = [] {
        std::vector<int> above;
        for (const CommandDeclaration& command : Commands()) {
            if (command.id < 0 || command.id >= kToolkitIdLimit) {
                above.push_back(command.id);
            }
        }
        return above;
    }();
    return commands;
}

}  // namespace

int ToolkitId(int command) {
    const std::vector<int>& mapped = MappedCommands();
    for (size_t i = 0; i < mapped.size(); ++i) {
        if (mapped[i] == command) {
            return kFirstMappedToolkitId + static_cast<int>(i);
        }
    }
    return command;
}

int CommandOfToolkitId(int toolkitId) {
    const std::vector<int>& mapped = MappedCommands();
    const int index = toolkitId - kFirstMappedToolkitId;
    if (index >= 0 && static_cast<size_t>(index) < mapped.size()) {
        return mapped[static_cast<size_t>(index)];
    }
    return toolkitId;
}

}  // namespace dimchain::ui
