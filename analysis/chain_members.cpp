/*
 * Turns a calculated chain into a plain list of signed members and derives the closing link's
 * limits from that list. MembersOf reads the engine object; the limit functions then work on the
 * list alone and keep no state. Both limit calculations are centred on the same sum of signed
 * middles and differ in how the tolerances add up, and LimitsOf chooses between them by the method
 * number.
 */
#include "analysis/chain_members.h"

#include <cmath>

#include "engine/chain_calc.h"

namespace dimchain::analysis {

std::vector<ChainMember> MembersOf(const CChainCalc& calc) {
    std::vector<ChainMember> members;
    if (calc.calculated != 1) {
        return members;
    }
    for (const std::string& key : calc.links.Keys()) {
        if (key == calc.closingKey) {
            continue;
        }
        CChainLink view;
        calc.GetLinkView(key, view);
        // A link the engine never took (not valid) has no sign and no part in the chain.
        if (view.sign == 0) {
            continue;
        }
        ChainMember member;
        member.key = key;
        member.name = view.name;
        member.sign = view.sign > 0 ? 1 : -1;
        // Direction is carried by `sign` alone, so a nominal of -40 is stored as 40.
        member.nominal = std::fabs(view.nominal);
        member.upperDev = view.upperDev;
        member.lowerDev = view.lowerDev;
        member.field = view.quality;
        member.fixedMask = view.fixedMask;
        members.push_back(member);
    }
    return members;
}

namespace {

double SumOfMiddles(const std::vector<ChainMember>& members) {
    double middle = 0.0;
    for (const ChainMember& member : members) {
        middle += member.sign * member.Middle();
    }
    return middle;
}

ClosingLimits About(double middle, double tolerance) {
    return {middle + tolerance / 2.0, middle - tolerance / 2.0};
}

}  // namespace

ClosingLimits WorstCaseLimits(const std::vector<ChainMember>& members) {
    double tolerance = 0.0;
    for (const ChainMember& member : members) {
        tolerance += member.Tolerance();
    }
    return About(SumOfMiddles(members), tolerance);
}

ClosingLimits ProbabilisticLimits(const std::vector<ChainMember>& members, double riskFactor,
                                  double lambda2) {
    double squares = 0.0;
    for (const ChainMember& member : members) {
        // Two links of 0.3 and 0.4 with λ² = 1/9 and a risk factor of 3 give 3 × √(0.25 / 9) =
        // 0.5, against 0.7 in the worst case.
        squares += member.Tolerance() * member.Tolerance() * lambda2;
    }
    return About(SumOfMiddles(members), riskFactor * std::sqrt(squares));
}

ClosingLimits LimitsOf(const std::vector<ChainMember>& members, int method, double riskFactor,
                       double lambda2) {
    return method == 0 ? WorstCaseLimits(members)
                       : ProbabilisticLimits(members, riskFactor, lambda2);
}

}  // namespace dimchain::analysis
