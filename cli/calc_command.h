// The `calc` and `report` commands of `dimchain`: the drawing opened in the host's model, the
// calculation opened on it as "Открыть расчет" does, recalculated with the user's settings and the
// command line's options, printed, and written back and saved when asked.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "common/tune_settings.h"
#include "engine/recalc_result.h"

namespace dimchain::cli {

inline constexpr int kExitCalculated = 0;
inline constexpr int kExitFileOrUsage = 1;
inline constexpr int kExitNotClosed = 2;
inline constexpr int kExitRefused = 3;

// 0 calculated; 2 the chain does not close, is redundant or has no usable closing link; 3 the
// calculation refused the links' values (deviations missing or unresolved, sums out of range).
int ExitStatusOf(RecalcStatus status);

// The command line's options over the user's settings.
void ApplyOptions(const CliOptions& options, CTuneSettings& settings);

// Runs the command; results on `out`, every message on `err`. Returns the exit status.
int RunCommand(const CliOptions& options, std::ostream& out, std::ostream& err);

// The whole program: the command line (without the program's name) to the exit status.
int RunDimchain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace dimchain::cli
