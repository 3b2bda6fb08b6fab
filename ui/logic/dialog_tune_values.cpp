#include "ui/logic/dialog_tune_values.h"

#include <algorithm>

#include "common/tune_settings.h"
#include "ui/logic/dialog_numbers.h"

namespace dimchain::ui {

namespace {

int ClampedRiskIndex(int dt) {
    // A hand-edited file may hold any index; the list can only select one of its entries.
    return std::clamp(dt, 0, static_cast<int>(kRiskTable.size()) - 1);
}

const std::string kIntegerRangeMessage = "Введите целое число от " + std::to_string(kMinDecimals) +
                                         " до " + std::to_string(kMaxDecimals) + ".";
const std::string kSpreadRangeMessage = "Введите число от " + FormatDialogDouble(kMinSpread) +
                                        " до " + FormatDialogDouble(kMaxSpread) + ".";

}  // namespace

int DistributionSquareFactor(Distribution distribution) {
    switch (distribution) {
        case Distribution::kNormal:
            return 9;
        case Distribution::kSimpson:
            return 6;
        case Distribution::kUniform:
            break;
    }
    return 3;
}

Distribution DistributionOf(int squareFactor) {
    if (squareFactor == 9)
        return Distribution::kNormal;
    if (squareFactor == 6)
        return Distribution::kSimpson;
    return Distribution::kUniform;
}

void TuneWorkingValues::LoadFrom(const CTuneSettings& record) {
    quality = record.csQual;
    spread = record.dDisp;
    probabilistic = record.nMeth != 0;
    decimals = record._csRound;
    riskIndex = ClampedRiskIndex(record.dt);
    distribution = DistributionOf(record._dSqL);
    switches = {record.bAutoSave != 0, record.bAutoCalc != 0, record.bClosePrompt != 0,
                record.bMinimize != 0, record.bLightChain != 0};
}

void TuneWorkingValues::StoreTo(CTuneSettings& record) const {
    record._csRound = decimals;
    record.dt = ClampedRiskIndex(riskIndex);
    record._dSqL = DistributionSquareFactor(distribution);
    record.nMeth = probabilistic ? 1 : 0;
    record.dDisp = spread;
    record.csQual = quality;
    record.bAutoSave = switches[kAutoSave];
    record.bAutoCalc = switches[kAutoCalc];
    record.bClosePrompt = switches[kClosePrompt];
    record.bMinimize = switches[kMinimize];
    record.bLightChain = switches[kLightChain];
    // The record's format, risk factor and λ² follow from the values just stored.
    record.UpdateDerived();
}

CheckedInt CheckDecimals(std::string_view text) {
    const std::optional<int> value = ParseDialogUnsigned(text);
    if (!value || *value < kMinDecimals || *value > kMaxDecimals) {
        return {std::nullopt, kIntegerRangeMessage};
    }
    return {value, {}};
}

CheckedDouble CheckSpread(std::string_view text) {
    const std::optional<double> value = ParseDialogDouble(text);
    if (!value) {
        return {std::nullopt, "Введите число."};
    }
    if (*value < kMinSpread || *value > kMaxSpread) {
        return {std::nullopt, kSpreadRangeMessage};
    }
    return {value, {}};
}

}  // namespace dimchain::ui
