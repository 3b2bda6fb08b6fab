// The chain analysis window: one at a time, beside the library's main window as the report is,
// with the pages "Вклад звеньев", "Моделирование" and "Обратная задача".
#pragma once

#include <functional>
#include <vector>

#include "ui/logic/chain_commands.h"

class wxFrame;
class wxWindow;

namespace dimchain {

class CChainCalc;

// How "Применить" reaches the calculation: through the chain commands of the main frame.
using ApplyLinkChanges = std::function<void(const std::vector<ui::LinkValueChange>&)>;

// Shows the analysis of the calculated `calc`: the open window is rebuilt and raised, else a
// new one is created with `owner` as its parent.
void ShowAnalysis(const CChainCalc& calc, wxWindow* owner, ApplyLinkChanges apply);
// Rebuilds the open window from `calc` (after a recalculation); nothing when none is open.
void RebuildAnalysisIfOpen(const CChainCalc& calc);
// The open analysis window, or null.
wxFrame* FindAnalysisFrame();
void CloseAnalysis();

}  // namespace dimchain
