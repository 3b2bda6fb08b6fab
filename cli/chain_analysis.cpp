#include "cli/chain_analysis.h"

#include "cli/json_writer.h"
#include "res/analysis_strings.h"
#include "ui/logic/dialog_numbers.h"

namespace dimchain::cli {
namespace {

std::string TabLine(const std::vector<std::string>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        line += (i > 0 ? "\t" : "") + cells[i];
    }
    return line + "\n";
}

std::string FreeNames(const ui::InversePage& page) {
    std::string names;
    for (int member : page.FreeLinks()) {
        names += (names.empty() ? "" : ", ") + page.Members()[member].name;
    }
    return names;
}

// The adjusting link the command line names, among the free links; the page's own choice when
// none is named.
bool ChooseAdjusting(const std::string& name, ui::InversePage& page, std::string& error) {
    if (name.empty()) {
        return true;
    }
    const auto& members = page.Members();
    for (size_t k = 0; k < members.size(); ++k) {
        if (members[k].name == name && page.SetAdjusting(static_cast<int>(k))) {
            return true;
        }
    }
    error =
        "--adjusting: звена '" + name + "' нет среди свободных звеньев (" + FreeNames(page) + ")";
    return false;
}

const char* InverseMethodTitle(analysis::InverseMethod method) {
    return method == analysis::InverseMethod::kOneGrade ? res::kOneGrade : res::kEqualTolerances;
}

std::string ContributionText(const ChainAnalysis& analysis) {
    std::string text = std::string(res::kAnalysisContributionPage) + " (" +
                       ui::MethodName(analysis.input.method) + "):\n" +
                       TabLine({res::kColumnName, res::kColumnSign, res::kColumnNominal,
                                res::kColumnTolerance, res::kColumnShare});
    for (const ui::ContributionRow& row : analysis.contributions) {
        text += TabLine({row.name, row.sign, row.nominal, row.tolerance, row.share});
    }
    return text;
}

std::string SimulationText(const ChainAnalysis& analysis) {
    std::string text = std::string(res::kAnalysisSimulationPage) + ":\n" +
                       TabLine({res::kSeedLabel, std::to_string(analysis.simulationInput.seed)});
    for (const ui::SummaryLine& line : analysis.simulationSummary) {
        text += TabLine({line.first, line.second});
    }
    return text;
}

std::string InverseText(const ChainAnalysis& analysis) {
    const ui::InversePage& page = *analysis.inverse;
    std::string text =
        std::string(res::kAnalysisInversePage) + " (" + InverseMethodTitle(page.method) + "):\n" +
        TabLine({res::kRequiredUpper, page.upperText}) +
        TabLine({res::kRequiredLower, page.lowerText}) + analysis.inverseLine + "\n" +
        TabLine({res::kColumnName, res::kColumnFree, res::kColumnAdjusting, res::kColumnField,
                 res::kColumnUpper, res::kColumnLower, res::kColumnProposedField, res::kColumnUpper,
                 res::kColumnLower});
    for (const ui::InverseRow& r : page.Rows()) {
        text += TabLine({r.name, r.free, r.adjusting, r.field, r.upper, r.lower, r.proposedField,
                         r.proposedUpper, r.proposedLower});
    }
    return text;
}

std::string JsonLimits(const analysis::ClosingLimits& limits) {
    return "{\"upperDev\": " + JsonNumber(limits.upper) +
           ", \"lowerDev\": " + JsonNumber(limits.lower) + "}";
}

template <typename Item, typename Write>
std::string JsonArray(const std::vector<Item>& items, Write write, const char* indent) {
    std::string text = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        text += (i > 0 ? ",\n" : "\n") + std::string(indent) + write(items[i]);
    }
    return text + (items.empty() ? "]" : "\n    ]");
}

std::string ContributionJson(const ChainAnalysis& analysis) {
    const auto& members = analysis.input.members;
    const auto row = [&](const ui::ContributionRow& r) {
        const analysis::ChainMember& member = members[r.member];
        return "{\"key\": " + JsonString(member.key) + ", \"name\": " + JsonString(r.name) +
               ", \"sign\": " + JsonString(r.sign) +
               ", \"nominal\": " + JsonNumber(member.nominal) +
               ", \"tolerance\": " + JsonNumber(member.Tolerance()) +
               ", \"share\": " + JsonNumber(100.0 * r.fraction) +
               ", \"texts\": {\"nominal\": " + JsonString(r.nominal) +
               ", \"tolerance\": " + JsonString(r.tolerance) +
               ", \"share\": " + JsonString(r.share) + "}}";
    };
    return "{\"method\": " + JsonString(analysis.input.method == 0 ? "maxmin" : "prob") +
           ", \"rows\": " + JsonArray(analysis.contributions, row, "      ") + "}";
}

std::string SimulationJson(const ChainAnalysis& analysis) {
    const analysis::SimulationResult& s = analysis.simulation;
    std::string counts = "[";
    for (size_t i = 0; i < s.counts.size(); ++i) {
        counts += (i > 0 ? ", " : "") + std::to_string(s.counts[i]);
    }
    const auto line = [](const ui::SummaryLine& l) {
        return "{\"label\": " + JsonString(l.first) + ", \"value\": " + JsonString(l.second) + "}";
    };
    return "{\"assemblies\": " + std::to_string(s.assemblies) +
           ", \"seed\": " + std::to_string(analysis.simulationInput.seed) +
           ", \"mean\": " + JsonNumber(s.mean) + ", \"stddev\": " + JsonNumber(s.stddev) +
           ",\n    \"worstCase\": " + JsonLimits(s.worstCase) +
           ", \"probabilistic\": " + JsonLimits(s.probabilistic) +
           ",\n    \"outsideWorstCase\": " + JsonNumber(s.outsideWorstCase) +
           ", \"outsideProbabilistic\": " + JsonNumber(s.outsideProbabilistic) +
           ",\n    \"histogram\": {\"lower\": " + JsonNumber(s.histogramLower) +
           ", \"upper\": " + JsonNumber(s.histogramUpper) +
           ", \"below\": " + std::to_string(s.below) + ", \"above\": " + std::to_string(s.above) +
           ", \"counts\": " + counts +
           "]},\n    \"texts\": " + JsonArray(analysis.simulationSummary, line, "      ") + "}";
}

std::string InverseJson(const ChainAnalysis& analysis) {
    const ui::InversePage& page = *analysis.inverse;
    const analysis::InverseResult& result = page.Result();
    const bool solved = page.CanApply();
    const bool oneGrade = page.method == analysis::InverseMethod::kOneGrade;
    const std::vector<ui::InverseRow> rows = page.Rows();
    std::vector<size_t> members;
    for (size_t k = 0; k < rows.size(); ++k) {
        members.push_back(k);
    }
    const auto link = [&](size_t k) {
        const analysis::ChainMember& member = page.Members()[k];
        const ui::InverseRow& row = rows[k];
        const bool proposed = solved && result.links[k].changed;
        const analysis::LinkProposal* proposal = proposed ? &result.links[k] : nullptr;
        return "{\"key\": " + JsonString(member.key) + ", \"name\": " + JsonString(member.name) +
               ", \"free\": " + (page.IsFree(k) ? "true" : "false") +
               ", \"adjusting\": " + (static_cast<int>(k) == page.Adjusting() ? "true" : "false") +
               ", \"field\": " + JsonString(member.field) +
               ", \"upperDev\": " + JsonNumber(member.upperDev) +
               ", \"lowerDev\": " + JsonNumber(member.lowerDev) + ", \"proposed\": " +
               (proposal == nullptr
                    ? std::string("null")
                    : "{\"field\": " + JsonString(proposal->field) +
                          ", \"upperDev\": " + JsonNumber(proposal->upperDev) +
                          ", \"lowerDev\": " + JsonNumber(proposal->lowerDev) +
                          ", \"texts\": {\"upperDev\": " + JsonString(row.proposedUpper) +
                          ", \"lowerDev\": " + JsonString(row.proposedLower) + "}}") +
               "}";
    };
    const int adjusting = page.Adjusting();
    return "{\"method\": " + JsonString(oneGrade ? "grade" : "equal") +
           ", \"required\": {\"upperDev\": " +
           JsonNumber(ui::ParseDialogDouble(page.upperText).value_or(0.0)) +
           ", \"lowerDev\": " + JsonNumber(ui::ParseDialogDouble(page.lowerText).value_or(0.0)) +
           "}, \"adjusting\": " +
           (adjusting >= 0 ? JsonString(page.Members()[adjusting].name) : std::string("null")) +
           ",\n    \"solved\": " + (solved ? "true" : "false") +
           ", \"message\": " + JsonString(analysis.inverseLine) +
           ", \"grade\": " + (solved && oneGrade ? std::to_string(result.grade) : "null") +
           ", \"units\": " + (solved && oneGrade ? JsonNumber(result.requiredUnits) : "null") +
           ", \"equalTolerance\": " +
           (solved && !oneGrade ? JsonNumber(result.equalTolerance) : "null") +
           ",\n    \"links\": " + JsonArray(members, link, "      ") + "}";
}

}  // namespace

bool AnalyseChain(const CliOptions& options, const CChainCalc& calc, const CTuneSettings& settings,
                  const IToleranceLookup& tolerances, ChainAnalysis& analysis, std::string& error) {
    analysis.input = ui::AnalysisInputOf(calc);
    analysis.contributions = ui::ContributionRows(analysis.input.members, analysis.input.method,
                                                  settings.dLambda2, settings);
    analysis.inverse =
        std::make_unique<ui::InversePage>(analysis.input.members, analysis.input.closing, settings);
    ui::InversePage& page = *analysis.inverse;
    page.method = options.inverse;
    if (options.requiredUpper && options.requiredLower) {
        page.upperText = *options.requiredUpper;
        page.lowerText = *options.requiredLower;
    }
    if (!ChooseAdjusting(options.adjusting, page, error)) {
        return false;
    }
    const std::string message = page.Solve(settings, tolerances);
    analysis.inverseLine = message.empty() ? page.Summary() : message;

    analysis.simulationInput = options.simulation;
    analysis.simulation = analysis::Simulate(analysis.input.members,
                                             ui::SimulationOptionsOf(options.simulation, settings));
    analysis.simulationSummary = ui::SimulationSummary(analysis.simulation, settings);
    return true;
}

std::string AnalysisText(const ChainOutcome& outcome, const ChainAnalysis* analysis) {
    std::string text = ChainText(outcome);
    if (analysis == nullptr) {
        return text;
    }
    return text + "\n" + ContributionText(*analysis) + "\n" + SimulationText(*analysis) + "\n" +
           InverseText(*analysis);
}

std::string AnalysisJson(const ChainOutcome& outcome, const ChainAnalysis* analysis) {
    const bool analysed = analysis != nullptr;
    return "{\n" + ChainJsonMembers(outcome) +
           ",\n  \"contributions\": " + (analysed ? ContributionJson(*analysis) : "null") +
           ",\n  \"simulation\": " + (analysed ? SimulationJson(*analysis) : "null") +
           ",\n  \"inverse\": " + (analysed ? InverseJson(*analysis) : "null") + "\n}\n";
}

}  // namespace dimchain::cli
