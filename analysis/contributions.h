// How much of the closing link's tolerance each link takes.
#pragma once

#include <vector>

#include "analysis/chain_members.h"

namespace dimchain::analysis {

// Each member's share (0 to 1) of the closing tolerance, in the members' order: worst case
// (`method` 0) Tᵢ/ΣT, probabilistic λ²Tᵢ²/Σλ²T². All zero when the links have no tolerance.
std::vector<double> ContributionShares(const std::vector<ChainMember>& members, int method,
                                       double lambda2);

}  // namespace dimchain::analysis
