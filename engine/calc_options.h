// What a closing-link calculation is told: the method, its constants and how it reports. The
// engine reads nothing else; the chain commands fill these from the settings.
#pragma once

namespace dimchain {

struct CalcOptions {
    int method = 0;           // 0 maximum/minimum, any other value probabilistic
    double riskFactor = 0.0;  // t of the probabilistic method
    double lambda2 = 0.0;     // relative dispersion λ² of the probabilistic method
    int distribution = 0;     // 9 normal, 6 Simpson, 3 uniform: only names the distribution
    double spread = 0.0;      // how far apart two ends may lie and still meet in the closure walk
    int decimals = 0;         // digits after the point of the risk factor's text
    int silent = 0;           // a chain that cannot be calculated gives no message
};

}  // namespace dimchain
