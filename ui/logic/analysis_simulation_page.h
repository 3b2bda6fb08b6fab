// The page "Моделирование": what the user typed read and checked, the results as texts, the
// histogram as a table and the places of the limits on it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analysis/simulation.h"
#include "common/tune_settings.h"

namespace dimchain::ui {

struct SimulationInput {
    int64_t assemblies = analysis::kDefaultAssemblies;
    uint64_t seed = 1;
};

// Reads the number of assemblies and the seed; an empty text when both are good, else the
// message to show.
std::string ReadSimulationInput(const std::string& countText, const std::string& seedText,
                                SimulationInput& input);
// The options of a run: the settings' distribution, risk factor and λ².
analysis::SimulationOptions SimulationOptionsOf(const SimulationInput& input,
                                                const CTuneSettings& settings);
// The lines under the histogram as label and value: assemblies, mean, standard deviation, shares
// outside each pair of limits.
using SummaryLine = std::pair<std::string, std::string>;
std::vector<SummaryLine> SimulationSummary(const analysis::SimulationResult& result,
                                           const CTuneSettings& settings);
// The summary as the page shows it: a line "label value" each.
std::string SimulationSummaryText(const analysis::SimulationResult& result,
                                  const CTuneSettings& settings);
// Where `deviation` lies across the histogram, 0 at its left edge and 1 at its right one
// (beyond them outside the range).
double HistogramPlace(const analysis::SimulationResult& result, double deviation);
// The histogram's bins (from, to, count) and the summary as a CSV text.
std::string SimulationCsv(const analysis::SimulationResult& result, const CTuneSettings& settings);
// Whether a run is long enough to show its progress and offer to stop it: more than a few
// million sizes to draw.
bool ShowsProgress(int64_t assemblies, size_t links);

}  // namespace dimchain::ui
