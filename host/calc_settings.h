// The closing-link calculation as the library runs it: its options taken from the settings, its
// messages shown to the user.
#pragma once

#include "common/tune_settings.h"
#include "engine/calc_options.h"
#include "engine/recalc_result.h"

namespace dimchain {

// What the calculation reads of the settings: method, risk factor, λ², distribution, spread and
// the decimals of every number shown.
CalcOptions CalcOptionsOf(const CTuneSettings& settings, int silent);

// Shows the texts of a calculation in their order, each in a message box with OK.
void ShowMessages(const RecalcResult& result);

}  // namespace dimchain
