// The command line of `dimchain`: its subcommands, their options and the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/inverse_problem.h"
#include "ui/logic/analysis_simulation_page.h"

namespace dimchain::cli {

enum class Command { kCalc, kReport, kAnalyse };
enum class OutputFormat { kText, kJson, kCsv };
enum class Method { kMaxMin, kProbabilistic };
enum class DistributionChoice { kNormal, kSimpson, kUniform };

// What the command line asks for; an option not given leaves the user's settings as they are.
struct CliOptions {
    Command command = Command::kCalc;
    std::string drawingPath;
    std::string calcPath;
    std::optional<Method> method;
    std::optional<DistributionChoice> distribution;
    std::optional<int> riskIndex;  // position in the settings' risk table
    std::optional<int> decimals;
    std::optional<double> spread;
    OutputFormat format = OutputFormat::kText;
    std::string writePath;  // the drawing with every link written into its dimension
    std::string savePath;   // the calculation saved again
    // `analyse` only: the simulation page's run, the inverse problem's required closing
    // deviations (as typed; the closing link's current ones when not given), method and
    // adjusting link (by name; the window's choice when empty).
    ui::SimulationInput simulation;
    std::optional<std::string> requiredUpper;
    std::optional<std::string> requiredLower;
    analysis::InverseMethod inverse = analysis::InverseMethod::kOneGrade;
    std::string adjusting;
};

struct ParsedCommandLine {
    std::optional<CliOptions> options;  // nothing when help was asked for or the line is wrong
    bool help = false;
    std::string error;  // why the line was refused; empty with help
};

// `args` without the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The Russian usage text `--help` prints.
std::string UsageText();

}  // namespace dimchain::cli
