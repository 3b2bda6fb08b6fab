// `dimchain analyse`: the analysis window's three pages on a calculated chain, with the command
// line's choices in place of what the user types into them, printed as text or JSON.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/simulation.h"
#include "cli/chain_outcome.h"
#include "cli/cli_options.h"
#include "common/tune_settings.h"
#include "engine/tolerance_lookup.h"
#include "ui/logic/analysis_contribution_page.h"
#include "ui/logic/analysis_input.h"
#include "ui/logic/analysis_inverse_page.h"
#include "ui/logic/analysis_simulation_page.h"

namespace dimchain {
class CChainCalc;
}

namespace dimchain::cli {

struct ChainAnalysis {
    ui::AnalysisInput input;
    std::vector<ui::ContributionRow> contributions;
    ui::SimulationInput simulationInput;
    analysis::SimulationResult simulation;
    std::vector<ui::SummaryLine> simulationSummary;
    std::unique_ptr<ui::InversePage> inverse;
    // The line the page shows over its table: the proposal, or why there is none.
    std::string inverseLine;
};

// Analyses a calculated chain as the window does; false with `error` set when the adjusting link
// named is not one of the free links.
bool AnalyseChain(const CliOptions& options, const CChainCalc& calc, const CTuneSettings& settings,
                  const IToleranceLookup& tolerances, ChainAnalysis& analysis, std::string& error);

// `analysis` is null when the chain was not calculated: the chain as `calc` prints it then.
std::string AnalysisText(const ChainOutcome& outcome, const ChainAnalysis* analysis);
// ChainJson's document with the members contributions, simulation and inverse (null when the
// chain was not calculated); the schema of docs/dimchain-json.md.
std::string AnalysisJson(const ChainOutcome& outcome, const ChainAnalysis* analysis);

}  // namespace dimchain::cli
