/*
 * Scales each member's tolerance term by the sum of the terms, in two passes because the total is
 * known only after the first.
 */
#include "analysis/contributions.h"

namespace dimchain::analysis {

std::vector<double> ContributionShares(const std::vector<ChainMember>& members, int method,
                                       double lambda2) {
    std::vector<double> shares;
    shares.reserve(members.size());
    double total = 0.0;
    for (const ChainMember& member : members) {
        const double tolerance = member.Tolerance();
        const double part = method == 0 ? tolerance : lambda2 * tolerance * tolerance;
        shares.push_back(part);
        total += part;
    }
    for (double& share : shares) {
        // Without the test a chain of exact links would divide 0 by 0.
        share = total > 0.0 ? share / total : 0.0;
    }
    return shares;
}

}  // namespace dimchain::analysis
