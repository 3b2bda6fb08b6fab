// The links of a calculated chain as the analysis works with them: every link but the closing one
// with its sign, size and deviations as the engine used them, in store order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dimchain {
class CChainCalc;
}

namespace dimchain::analysis {

struct ChainMember {
    std::string key;
    std::string name;
    int sign = 0;  // +1 increasing, -1 decreasing
    double nominal = 0.0;
    double upperDev = 0.0;
    double lowerDev = 0.0;
    std::string field;  // the tolerance field the deviations came from, empty for typed ones
    uint32_t fixedMask = 0;

    double Tolerance() const { return upperDev - lowerDev; }
    double Middle() const { return (upperDev + lowerDev) / 2.0; }
};

// The closing link's deviations of a pair of limits.
struct ClosingLimits {
    double upper = 0.0;
    double lower = 0.0;
};

// Empty unless the calculation is calculated.
std::vector<ChainMember> MembersOf(const CChainCalc& calc);

// The closing link's limits as the engine computes them: worst case from the sums of tolerances,
// probabilistic from the root of the sum of λ²T² times the risk factor; both about the sum of
// the middles.
ClosingLimits WorstCaseLimits(const std::vector<ChainMember>& members);
ClosingLimits ProbabilisticLimits(const std::vector<ChainMember>& members, double riskFactor,
                                  double lambda2);
ClosingLimits LimitsOf(const std::vector<ChainMember>& members, int method, double riskFactor,
                       double lambda2);

}  // namespace dimchain::analysis
