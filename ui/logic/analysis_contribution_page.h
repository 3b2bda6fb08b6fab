// The page "Вклад звеньев": each link's share of the closing tolerance, largest first.
#pragma once

#include <string>
#include <vector>

#include "analysis/chain_members.h"
#include "common/tune_settings.h"

namespace dimchain::ui {

struct ContributionRow {
    std::string name;
    std::string sign;  // "+" or "-"
    std::string nominal;
    std::string tolerance;
    std::string share;  // percent, two decimals
    double fraction = 0.0;
    size_t member = 0;  // the row's link among the members
};

// The rows by share, largest first; equal shares keep the chain's order.
std::vector<ContributionRow> ContributionRows(const std::vector<analysis::ChainMember>& members,
                                              int method, double lambda2,
                                              const CTuneSettings& settings);
std::string ContributionCsv(const std::vector<ContributionRow>& rows);
// The name of the method the shares are of.
const char* MethodName(int method);

}  // namespace dimchain::ui
