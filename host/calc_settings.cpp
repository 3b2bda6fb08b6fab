#include "host/calc_settings.h"

#include "common/prompt_service.h"

namespace dimchain {

CalcOptions CalcOptionsOf(const CTuneSettings& settings, int silent) {
    CalcOptions options;
    options.method = settings.nMeth;
    options.riskFactor = settings.dFactor;
    options.lambda2 = settings.dLambda2;
    options.distribution = settings._dSqL;
    options.spread = settings.dDisp;
    options.decimals = settings.Decimals();
    options.silent = silent;
    return options;
}

void ShowMessages(const RecalcResult& result) {
    for (const std::string& text : result.messages) {
        ShowError(text);
    }
}

}  // namespace dimchain
