#include "ui/logic/analysis_simulation_page.h"

#include <cerrno>
#include <cstdlib>

#include "common/c_number.h"
#include "res/analysis_strings.h"
#include "ui/logic/analysis_csv.h"

namespace dimchain::ui {
namespace {

// The whole text (blanks around it allowed) as an unsigned decimal integer.
bool ReadUnsigned(const std::string& text, uint64_t& value) {
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos) {
        return false;
    }
    const std::string digits = text.substr(first, last - first + 1);
    if (digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    errno = 0;
    value = std::strtoull(digits.c_str(), nullptr, 10);
    return errno != ERANGE;
}

std::string Percent(double share) {
    return FormatFixed(100.0 * share, 3) + " %";
}

}  // namespace

std::string ReadSimulationInput(const std::string& countText, const std::string& seedText,
                                SimulationInput& input) {
    uint64_t count = 0;
    if (!ReadUnsigned(countText, count) || count < uint64_t(analysis::kMinAssemblies) ||
        count > uint64_t(analysis::kMaxAssemblies)) {
        return res::kAssembliesOutOfRange;
    }
    uint64_t seed = 0;
    if (!ReadUnsigned(seedText, seed)) {
        return res::kSeedInvalid;
    }
    input.assemblies = static_cast<int64_t>(count);
    input.seed = seed;
    return {};
}

analysis::SimulationOptions SimulationOptionsOf(const SimulationInput& input,
                                                const CTuneSettings& settings) {
    analysis::SimulationOptions options;
    options.assemblies = input.assemblies;
    options.seed = input.seed;
    options.distribution = analysis::DistributionOfSetting(settings._dSqL);
    options.riskFactor = settings.dFactor;
    options.lambda2 = settings.dLambda2;
    return options;
}

std::vector<SummaryLine> SimulationSummary(const analysis::SimulationResult& result,
                                           const CTuneSettings& settings) {
    return {
        {res::kSimulatedAssemblies, std::to_string(result.assemblies)},
        {res::kMeanLabel, settings.Format(result.mean)},
        {res::kDeviationLabel, FormatFixed(result.stddev, settings.Decimals() + 1)},
        {res::kOutsideWorstCase, Percent(result.outsideWorstCase)},
        {res::kOutsideProbabilistic, Percent(result.outsideProbabilistic)},
    };
}

std::string SimulationSummaryText(const analysis::SimulationResult& result,
                                  const CTuneSettings& settings) {
    std::string text;
    for (const SummaryLine& line : SimulationSummary(result, settings)) {
        text += (text.empty() ? "" : "\n") + line.first + " " + line.second;
    }
    return text;
}

double HistogramPlace(const analysis::SimulationResult& result, double deviation) {
    const double width = result.histogramUpper - result.histogramLower;
    return width > 0.0 ? (deviation - result.histogramLower) / width : 0.5;
}

std::string SimulationCsv(const analysis::SimulationResult& result, const CTuneSettings& settings) {
    const int decimals = settings.Decimals() + 1;
    std::vector<CsvRow> table = {{res::kColumnFrom, res::kColumnTo, res::kColumnCount}};
    const size_t bins = result.counts.size();
    const double width = bins > 0 ? (result.histogramUpper - result.histogramLower) / bins : 0.0;
    for (size_t bin = 0; bin < bins; ++bin) {
        const double from = result.histogramLower + width * bin;
        table.push_back({CsvNumber(FormatFixed(from, decimals)),
                         CsvNumber(FormatFixed(from + width, decimals)),
                         std::to_string(result.counts[bin])});
    }
    table.push_back({});
    for (const SummaryLine& line : SimulationSummary(result, settings)) {
        table.push_back({line.first, CsvNumber(line.second)});
    }
    return CsvText(table);
}

bool ShowsProgress(int64_t assemblies, size_t links) {
    return static_cast<double>(assemblies) * static_cast<double>(links) > 2e6;
}

}  // namespace dimchain::ui
