#include "cli/calc_command.h"

#include <filesystem>

#include "cli/chain_analysis.h"
#include "cli/chain_outcome.h"
#include "cli/headless_host.h"
#include "cli/stderr_prompts.h"
#include "engine/chain_calc.h"
#include "engine/messages.h"
#include "files/calc_file_io.h"
#include "host/calc_settings.h"
#include "host/host_connection.h"
#include "host/host_messages.h"
#include "host/host_tolerances.h"
#include "host/write_back.h"
#include "nimbor/api/host_directory.h"
#include "report/report_text.h"
#include "ui/logic/dialog_tune_values.h"

namespace dimchain::cli {
namespace {

// A file the command would write over one of its inputs of the other kind: a drawing saved over
// the calculation or a calculation saved over the drawing would destroy it.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) {
        return true;
    }
    // A file not yet there is the same as another when their paths lead to the same place.
    std::error_code errorA;
    std::error_code errorB;
    const auto canonicalA = std::filesystem::weakly_canonical(a, errorA);
    const auto canonicalB = std::filesystem::weakly_canonical(b, errorB);
    if (errorA || errorB) {
        return a == b;
    }
    return canonicalA == canonicalB;
}

std::string CheckOutputs(const CliOptions& options) {
    if (!options.writePath.empty() && SameFile(options.writePath, options.calcPath)) {
        return "--write: чертеж нельзя записать на место файла расчета " + options.calcPath;
    }
    if (!options.savePath.empty() && SameFile(options.savePath, options.drawingPath)) {
        return "--save: расчет нельзя записать на место чертежа " + options.drawingPath;
    }
    if (!options.writePath.empty() && !options.savePath.empty() &&
        SameFile(options.writePath, options.savePath)) {
        return "--write и --save называют один файл " + options.writePath;
    }
    return {};
}

std::string NamesList(const std::string& title, const std::vector<std::string>& names) {
    std::string text = title;
    for (const std::string& name : names) {
        text += name + msg::kNameSeparator;
    }
    return text;
}

std::vector<std::string> NamesOf(const CChainCalc& calc, const std::vector<std::string>& keys) {
    std::vector<std::string> names;
    for (const std::string& key : keys) {
        const CChainLink* link = calc.links.Find(key);
        names.push_back(link != nullptr ? link->name : key);
    }
    return names;
}

bool HasDamagedLines(const CChainCalc& calc) {
    bool damaged = false;
    calc.links.ForEach([&](const std::string&, const CChainLink& link) {
        damaged |= link.damagedLine.has_value();
    });
    return damaged;
}

// Links whose object no longer carries their tag: opened, but not valid.
std::vector<std::string> MissingLinkNames(const CChainCalc& calc) {
    std::vector<std::string> names;
    calc.links.ForEach([&](const std::string&, const CChainLink& link) {
        if (link.hostRef == 0 && !link.damagedLine) {
            names.push_back(link.name);
        }
    });
    return names;
}

// Writes every link's values into its dimension, as "Изменить в документ" does for each row.
void WriteEveryLink(const CChainCalc& calc) {
    for (const std::string& key : calc.links.Keys()) {
        CChainLink view;
        calc.GetLinkView(key, view);
        if (view.valid == 1) {
            WriteLinkToDimension(nullptr, view);
        }
    }
}

ChainOutcome OutcomeOf(const CliOptions& options, const CChainCalc& calc,
                       const RecalcResult& result) {
    const CTuneSettings& settings = TuneSettings();
    ChainOutcome outcome;
    outcome.drawingPath = options.drawingPath;
    outcome.calcPath = options.calcPath;
    outcome.rows = ui::BuildChainRows(calc, settings);
    ui::SortChainRows(outcome.rows, calc, ui::SortState());
    outcome.result = result;
    outcome.method = settings.nMeth;
    outcome.distribution = settings._dSqL;
    outcome.riskPercent = settings.dt >= 0 && settings.dt < static_cast<int>(kRiskTable.size())
                              ? kRiskTable[static_cast<size_t>(settings.dt)].riskPercent
                              : "";
    outcome.riskFactor = settings.dFactor;
    outcome.decimals = settings.Decimals();
    outcome.spread = settings.dDisp;
    outcome.exitStatus = ExitStatusOf(result.status);
    outcome.faultNames = NamesOf(calc, result.faultKeys);
    outcome.removedNames = NamesOf(calc, result.removedKeys);
    outcome.missingNames = MissingLinkNames(calc);
    return outcome;
}

// The analysis of a calculated chain, or of none; false when the command line's choices do not
// fit the chain (the message has been shown).
bool PrintAnalysis(const CliOptions& options, const CChainCalc& calc, const RecalcResult& result,
                   std::ostream& out) {
    const ChainOutcome outcome = OutcomeOf(options, calc, result);
    ChainAnalysis analysis;
    const bool analysed = result.Calculated();
    if (analysed) {
        std::string error;
        if (!AnalyseChain(options, calc, TuneSettings(), CHostTolerances(), analysis, error)) {
            ShowError(error);
            return false;
        }
    }
    const ChainAnalysis* shown = analysed ? &analysis : nullptr;
    out << (options.format == OutputFormat::kJson ? AnalysisJson(outcome, shown)
                                                  : AnalysisText(outcome, shown))
        << std::flush;
    return true;
}

std::string Printed(const CliOptions& options, const CChainCalc& calc, const RecalcResult& result) {
    if (options.command == Command::kReport) {
        return BuildReportText(calc, TuneSettings());
    }
    const ChainOutcome outcome = OutcomeOf(options, calc, result);
    switch (options.format) {
        case OutputFormat::kJson:
            return ChainJson(outcome);
        case OutputFormat::kCsv:
            return ChainCsv(outcome);
        case OutputFormat::kText:
            break;
    }
    return ChainText(outcome);
}

// Opens the calculation on the active drawing; false when it is missing, unreadable or damaged
// (the library has said why).
bool OpenCalculation(const std::string& path, CChainCalc& calc) {
    // The library reads a missing file as an empty calculation; here it can only be a mistake.
    if (!FileExists(path) || std::filesystem::is_directory(path)) {
        ShowError(msg::kCalcFileUnreadable + path);
        return false;
    }
    return LoadFromFile(calc, path) && !HasDamagedLines(calc);
}

}  // namespace

int ExitStatusOf(RecalcStatus status) {
    switch (status) {
        case RecalcStatus::kCalculated:
            return kExitCalculated;
        case RecalcStatus::kClosingLinkUnusable:
        case RecalcStatus::kNoClosingLink:
        case RecalcStatus::kChainNotClosed:
        case RecalcStatus::kChainRedundant:
            return kExitNotClosed;
        case RecalcStatus::kDeviationsMissing:
        case RecalcStatus::kFieldUnresolved:
        case RecalcStatus::kOutOfRange:
            return kExitRefused;
    }
    return kExitRefused;
}

void ApplyOptions(const CliOptions& options, CTuneSettings& settings) {
    if (options.method) {
        settings.nMeth = *options.method == Method::kMaxMin ? 0 : 1;
    }
    if (options.distribution) {
        static constexpr ui::Distribution kDistributions[] = {
            ui::Distribution::kNormal, ui::Distribution::kSimpson, ui::Distribution::kUniform};
        settings._dSqL =
            ui::DistributionSquareFactor(kDistributions[static_cast<int>(*options.distribution)]);
    }
    if (options.riskIndex) {
        settings.dt = *options.riskIndex;
    }
    if (options.decimals) {
        settings._csRound = *options.decimals;
    }
    if (options.spread) {
        settings.dDisp = *options.spread;
    }
    settings.UpdateDerived();
}

int RunCommand(const CliOptions& options, std::ostream& out, std::ostream& err) {
    StderrPrompts prompts(err);
    PromptScope promptScope(prompts);
    if (const std::string error = CheckOutputs(options); !error.empty()) {
        ShowError(error);
        return kExitFileOrUsage;
    }
    // The user's settings as the library reads them; the program never writes them.
    TuneSettings().Load(SettingsFilePath(nimbor::api::SettingsDirectory()));
    ApplyOptions(options, TuneSettings());

    HeadlessHost host;
    std::string error;
    if (!host.OpenDrawing(options.drawingPath, error)) {
        ShowError(error);
        return kExitFileOrUsage;
    }
    CChainCalc calc;
    if (!OpenCalculation(options.calcPath, calc)) {
        return kExitFileOrUsage;
    }
    if (const std::vector<std::string> missing = MissingLinkNames(calc); !missing.empty()) {
        ShowError(NamesList("Нет в чертеже объектов звеньев:\n", missing));
    }
    const RecalcResult result = calc.Recalculate(CalcOptionsOf(TuneSettings(), 0));
    ShowMessages(result);
    if (options.command == Command::kAnalyse) {
        if (!PrintAnalysis(options, calc, result, out)) {
            return kExitFileOrUsage;
        }
    } else {
        out << Printed(options, calc, result) << std::flush;
    }

    if (!options.writePath.empty()) {
        // Values of a chain that did not close are no results: the drawing is left unwritten.
        if (result.Calculated()) {
            WriteEveryLink(calc);
            if (!host.SaveDrawing(options.writePath, error)) {
                ShowError(error);
                return kExitFileOrUsage;
            }
        } else {
            ShowError("Чертеж не записан: замыкающее звено не рассчитано");
        }
    }
    if (!options.savePath.empty() && !SaveToFile(calc, options.savePath)) {
        return kExitFileOrUsage;
    }
    return ExitStatusOf(result.status);
}

int RunDimchain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParsedCommandLine parsed = ParseCommandLine(args);
    if (parsed.help) {
        out << UsageText();
        return kExitCalculated;
    }
    if (!parsed.options) {
        err << "dimchain: " << parsed.error << "\n" << UsageText();
        return kExitFileOrUsage;
    }
    return RunCommand(*parsed.options, out, err);
}

}  // namespace dimchain::cli
