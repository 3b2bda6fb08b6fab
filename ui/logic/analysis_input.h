// What the analysis is built from, taken from a calculated chain: the window's three pages and the
// `dimchain analyse` command start from the same.
#pragma once

#include <vector>

#include "analysis/chain_members.h"

namespace dimchain {
class CChainCalc;
}

namespace dimchain::ui {

// The calculated chain's links and the closing link.
struct AnalysisInput {
    std::vector<analysis::ChainMember> members;
    analysis::ClosingLimits closing;
    int method = 0;  // of the last calculation
};

// No members unless the calculation is calculated.
AnalysisInput AnalysisInputOf(const CChainCalc& calc);

}  // namespace dimchain::ui
