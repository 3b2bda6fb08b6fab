// `dimchain analyse` run as a user runs it on the stepped shaft: the shares, the simulation and
// the inverse problem's proposal are those of the analysis functions called directly and of the
// window's page logic with the same choices, the same seed gives the same numbers, a bad option
// value is refused, and the JSON output is checked against its schema.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "analysis/contributions.h"
#include "analysis/inverse_problem.h"
#include "analysis/simulation.h"
#include "cli/calc_command.h"
#include "cli/cli_options.h"
#include "files/calc_file_io.h"
#include "host/calc_settings.h"
#include "host/host_tolerances.h"
#include "res/analysis_strings.h"
#include "tests/cli/shaft_archive.h"
#include "tests/support/file_bytes.h"
#include "ui/logic/analysis_contribution_page.h"
#include "ui/logic/analysis_input.h"
#include "ui/logic/analysis_inverse_page.h"
#include "ui/logic/analysis_simulation_page.h"
#include "ui/logic/dialog_numbers.h"

namespace dimchain::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
// A JSON document as json_flat.py gives it: each value's path and its JSON text.
using Flat = std::map<std::string, std::string>;

// Gives the raw JSON text, so a string keeps its quotes and a null reads "null". A missing path is
// reported here and gives an empty string, which lets the caller go on to its other comparisons.
std::string At(const Flat& flat, const std::string& path) {
    const auto found = flat.find(path);
    EXPECT_NE(found, flat.end()) << path;
    return found == flat.end() ? std::string() : found->second;
}

// A missing path gives NAN, which is equal to nothing, so the caller's comparison fails too. Text
// that is no number, such as null, reads as 0.
double Number(const Flat& flat, const std::string& path) {
    const std::string text = At(flat, path);
    return text.empty() ? NAN : std::strtod(text.c_str(), nullptr);
}

// A string member's text (none of the texts compared has an escape).
std::string Text(const Flat& flat, const std::string& path) {
    // Only text that begins with a quote is stripped, so "A1" loses its quotes while a number or
    // null comes back as it is.
    const std::string text = At(flat, path);
    return text.size() >= 2 && text.front() == '"' ? text.substr(1, text.size() - 2) : text;
}

// Builds one line as the text output prints it: {"A1", "", "5"} becomes A1, two tabs, 5 and a line
// end. The separator depends on the line so far being empty, so the first cell should hold text.
std::string TabLine(const std::vector<std::string>& cells) {
    std::string line;
    for (const std::string& cell : cells) {
        line += (line.empty() ? "" : "\t") + cell;
    }
    return line + "\n";
}

// Turns a name into its index in the chain. The first match wins, and -1 means there is no such
// link; callers that index with the result must rule that out first.
int MemberNamed(const std::vector<analysis::ChainMember>& members, const std::string& name) {
    for (size_t k = 0; k < members.size(); ++k) {
        if (members[k].name == name) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

class AnalyseCommandTest : public ShaftArchiveTest {
public:
    // The command and the two files come first and the options after them, the order that the test
    // of the pages also hands to the parser.
    ProgramRun Analyse(const std::vector<std::string>& options) const {
        std::vector<std::string> args = {"analyse", drawingPath, calcPath};
        args.insert(args.end(), options.begin(), options.end());
        return Dimchain(args);
    }

    // Lets a Python script do the JSON parsing, so the output is read by something other than the
    // program's own code. Each line is split at its first tab, and a later tab stays in the value.
    // The scratch file is overwritten on each call.
    Flat Flatten(const std::string& json) const {
        WriteFileBytes(Path("flat.json"), json);
        const ProgramRun run = RunPython("json_flat.py", {Path("flat.json")}, dir.Path().string());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        Flat flat;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            const size_t tab = line.find('\t');
            flat[line.substr(0, tab)] = line.substr(tab + 1);
        }
        return flat;
    }

    // The saved calculation opened in this process on the fixture's drawing, as the program
    // opens it (the links' order, which the simulation's draws follow, is the file's), and
    // recalculated with the settings the program runs with for `options`: a user without a
    // settings file, the command line over the defaults.
    ui::AnalysisInput Recalculated(const cli::CliOptions& options) {
        // Both members start afresh, since one test calls this for several sets of options and
        // nothing of the previous set may remain.
        settings = CTuneSettings();
        settings.Load("/nonexistent-directory/DimChain.cfg");
        // Comes after Load so that the options win, and before Recalculate, which takes its
        // choices from these settings.
        cli::ApplyOptions(options, settings);
        opened = CChainCalc();
        EXPECT_TRUE(LoadFromFile(opened, calcPath));
        EXPECT_TRUE(opened.Recalculate(CalcOptionsOf(settings, 1)).Calculated());
        return ui::AnalysisInputOf(opened);
    }

    void ExpectContributions(const Flat& flat, const ui::AnalysisInput& input) const;
    void ExpectSimulation(const Flat& flat, const ui::AnalysisInput& input,
                          const cli::CliOptions& options) const;
    void ExpectInverse(const Flat& flat, const ui::AnalysisInput& input,
                       const cli::CliOptions& options) const;
    // The window's page for the command line's choices, solved.
    std::unique_ptr<ui::InversePage> SolvedPage(const ui::AnalysisInput& input,
                                                const cli::CliOptions& options) const;

    // Filled by Recalculated and read by the Expect methods and SolvedPage, so Recalculated has to
    // run first, with the same options. Otherwise the expected numbers belong to other settings
    // than the program's run.
    CTuneSettings settings;
    CChainCalc opened;
};

// Checks the shares against two sources: the analysis function for the full numbers and the page
// for the order and the formatted texts. The JSON rows are sorted by share while members and
// shares keep the chain's order, so each row is matched to its link by name.
void AnalyseCommandTest::ExpectContributions(const Flat& flat,
                                             const ui::AnalysisInput& input) const {
    const auto& members = input.members;
    const std::vector<double> shares =
        analysis::ContributionShares(members, settings.nMeth, settings.dLambda2);
    const std::vector<ui::ContributionRow> pageRows =
        ui::ContributionRows(members, input.method, settings.dLambda2, settings);
    // Row numbers begin at 0, so a row numbered members.size() would be one too many. The loop
    // below shows that the rows before it exist.
    EXPECT_EQ(flat.count("contributions.rows." + std::to_string(members.size()) + ".key"), 0u);
    double total = 0.0;
    // No share can exceed 100 percent, so the first row always has room. After that each share is
    // the limit for the next one, which proves the descending order.
    double previous = 100.0;
    for (size_t i = 0; i < members.size(); ++i) {
        const std::string row = "contributions.rows." + std::to_string(i) + ".";
        const int k = MemberNamed(members, Text(flat, row + "name"));
        // Stops before members[-1] is read when the output names a link the chain does not have.
        ASSERT_GE(k, 0);
        EXPECT_EQ(Text(flat, row + "key"), members[k].key);
        const double share = Number(flat, row + "share");
        // The function gives fractions and the output percent: 0.25 there is 25 here. Note the two
        // indexes: k is the link in the chain, i the row in the sorted table.
        EXPECT_DOUBLE_EQ(share, 100.0 * shares[k]);
        EXPECT_LE(share, previous);
        previous = share;
        total += share;
        // The page's table, row by row in its order.
        EXPECT_EQ(Text(flat, row + "name"), pageRows[i].name);
        EXPECT_EQ(Text(flat, row + "sign"), pageRows[i].sign);
        EXPECT_EQ(Text(flat, row + "texts.nominal"), pageRows[i].nominal);
        EXPECT_EQ(Text(flat, row + "texts.tolerance"), pageRows[i].tolerance);
        EXPECT_EQ(Text(flat, row + "texts.share"), pageRows[i].share);
    }
    // The shares are rounded doubles, so their sum is compared with a small allowance and not
    // exactly.
    EXPECT_NEAR(total, 100.0, 1e-9);
}

// Repeats the simulation in this process and expects the same numbers as the program's. That works
// only because the draws are determined by the seed, the options and the order of the members.
void AnalyseCommandTest::ExpectSimulation(const Flat& flat, const ui::AnalysisInput& input,
                                          const cli::CliOptions& options) const {
    analysis::SimulationOptions direct;
    // The count and the seed exist only in the command line's options. The distribution, the risk
    // and lambda come from the settings, into which the options have already been applied.
    direct.assemblies = options.simulation.assemblies;
    direct.seed = options.simulation.seed;
    direct.distribution = analysis::DistributionOfSetting(settings._dSqL);
    direct.riskFactor = settings.dFactor;
    direct.lambda2 = settings.dLambda2;
    const analysis::SimulationResult run = analysis::Simulate(input.members, direct);
    // Whole numbers are compared as text, which also catches a form such as 2e4 and keeps a large
    // seed from being rounded through a double.
    EXPECT_EQ(At(flat, "simulation.assemblies"), std::to_string(direct.assemblies));
    EXPECT_EQ(At(flat, "simulation.seed"), std::to_string(direct.seed));
    EXPECT_DOUBLE_EQ(Number(flat, "simulation.mean"), run.mean);
    EXPECT_DOUBLE_EQ(Number(flat, "simulation.stddev"), run.stddev);
    EXPECT_DOUBLE_EQ(Number(flat, "simulation.outsideWorstCase"), run.outsideWorstCase);
    EXPECT_DOUBLE_EQ(Number(flat, "simulation.outsideProbabilistic"), run.outsideProbabilistic);
    EXPECT_DOUBLE_EQ(Number(flat, "simulation.probabilistic.upperDev"), run.probabilistic.upper);
    EXPECT_DOUBLE_EQ(Number(flat, "simulation.worstCase.lowerDev"), run.worstCase.lower);
    for (size_t bin = 0; bin < run.counts.size(); ++bin) {
        EXPECT_EQ(At(flat, "simulation.histogram.counts." + std::to_string(bin)),
                  std::to_string(run.counts[bin]))
            << bin;
    }
    const std::vector<ui::SummaryLine> summary = ui::SimulationSummary(run, settings);
    for (size_t i = 0; i < summary.size(); ++i) {
        const std::string line = "simulation.texts." + std::to_string(i) + ".";
        EXPECT_EQ(Text(flat, line + "label"), summary[i].first);
        EXPECT_EQ(Text(flat, line + "value"), summary[i].second);
    }
}

// Fills a page as a user would and solves it. The method, the required deviations and the
// adjusting link must be set before Solve, which works from them.
std::unique_ptr<ui::InversePage> AnalyseCommandTest::SolvedPage(
    const ui::AnalysisInput& input, const cli::CliOptions& options) const {
    auto page = std::make_unique<ui::InversePage>(input.members, input.closing, settings);
    page->method = options.inverse;
    // The option takes both deviations together, so the presence of the upper one is enough to
    // read the lower one as well.
    if (options.requiredUpper) {
        page->upperText = *options.requiredUpper;
        page->lowerText = *options.requiredLower;
    }
    // With no name given the page keeps the link it chose itself, which must then agree with the
    // default the program takes.
    if (!options.adjusting.empty()) {
        EXPECT_TRUE(page->SetAdjusting(MemberNamed(input.members, options.adjusting)));
    }
    // An empty text means that the page had nothing to object to; a refusal would appear here with
    // its message.
    EXPECT_EQ(page->Solve(settings, CHostTolerances()), "");
    return page;
}

// Checks the proposal along two paths: SolveInverse called directly gives the full numbers, and
// the solved page gives the message and the formatted texts. Both start from the same options.
void AnalyseCommandTest::ExpectInverse(const Flat& flat, const ui::AnalysisInput& input,
                                       const cli::CliOptions& options) const {
    const auto& members = input.members;
    // Required by default: the closing link's deviations as the page shows them.
    const std::string upperText =
        options.requiredUpper.value_or(settings.Format(input.closing.upper));
    // The default goes through its shown form and is parsed back below, so the requirement is the
    // rounded value. If Format shows three decimals, 0.2504 is required as 0.250; using the
    // unrounded deviation here would give slightly different proposals.
    const std::string lowerText =
        options.requiredLower.value_or(settings.Format(input.closing.lower));
    analysis::InverseRequest request;
    request.upperDev = *ui::ParseDialogDouble(upperText);
    request.lowerDev = *ui::ParseDialogDouble(lowerText);
    request.method = options.inverse;
    request.calcMethod = settings.nMeth;
    request.riskFactor = settings.dFactor;
    request.lambda2 = settings.dLambda2;
    // Has to be set before the adjusting link, because the default choice of that link is made
    // from the free ones.
    request.free = analysis::DefaultFreeLinks(members);
    request.adjusting = options.adjusting.empty()
                            ? analysis::DefaultAdjustingLink(members, request.free)
                            : MemberNamed(members, options.adjusting);
    const analysis::InverseResult direct =
        analysis::SolveInverse(members, request, CHostTolerances());
    // The comparisons below read the grade and the proposals, so the method ends here if there is
    // no solution.
    ASSERT_EQ(direct.status, analysis::InverseStatus::kSolved);
    EXPECT_EQ(At(flat, "inverse.solved"), "true");
    EXPECT_DOUBLE_EQ(Number(flat, "inverse.required.upperDev"), request.upperDev);
    EXPECT_DOUBLE_EQ(Number(flat, "inverse.required.lowerDev"), request.lowerDev);
    EXPECT_EQ(Text(flat, "inverse.adjusting"), members[request.adjusting].name);
    // The two methods answer different questions. One looks for a common grade and reports it with
    // the units it needs, the other reports a common tolerance; the value that does not apply must
    // be null and not 0.
    if (options.inverse == analysis::InverseMethod::kOneGrade) {
        EXPECT_EQ(At(flat, "inverse.grade"), std::to_string(direct.grade));
        EXPECT_DOUBLE_EQ(Number(flat, "inverse.units"), direct.requiredUnits);
        EXPECT_EQ(At(flat, "inverse.equalTolerance"), "null");
    } else {
        EXPECT_EQ(At(flat, "inverse.grade"), "null");
        EXPECT_DOUBLE_EQ(Number(flat, "inverse.equalTolerance"), direct.equalTolerance);
    }
    const std::unique_ptr<ui::InversePage> page = SolvedPage(input, options);
    EXPECT_EQ(Text(flat, "inverse.message"), page->Summary());
    const std::vector<ui::InverseRow> rows = page->Rows();
    // Unlike the contributions, the links here stand in the chain's order, so k serves the output,
    // the request, the result and the page's rows alike.
    for (size_t k = 0; k < members.size(); ++k) {
        SCOPED_TRACE(members[k].name);
        const std::string link = "inverse.links." + std::to_string(k) + ".";
        EXPECT_EQ(Text(flat, link + "key"), members[k].key);
        EXPECT_EQ(At(flat, link + "free"), request.free[k] ? "true" : "false");
        const analysis::LinkProposal& proposal = direct.links[k];
        // A link that keeps its deviations has null in place of the proposal, so there are no
        // members of it to look at.
        if (!proposal.changed) {
            EXPECT_EQ(At(flat, link + "proposed"), "null");
            continue;
        }
        EXPECT_EQ(Text(flat, link + "proposed.field"), proposal.field);
        EXPECT_DOUBLE_EQ(Number(flat, link + "proposed.upperDev"), proposal.upperDev);
        EXPECT_DOUBLE_EQ(Number(flat, link + "proposed.lowerDev"), proposal.lowerDev);
        // The numbers above are compared in full, these as the page formats them, so the output
        // has to carry both forms.
        EXPECT_EQ(Text(flat, link + "proposed.texts.upperDev"), rows[k].proposedUpper);
        EXPECT_EQ(Text(flat, link + "proposed.texts.lowerDev"), rows[k].proposedLower);
    }
}

TEST_F(AnalyseCommandTest, IsTheAnalysisAndTheWindowsPagesOfTheChain) {
    using Options = std::vector<std::string>;
    // Both methods, the three distributions, both inverse methods, the defaults and given
    // required deviations and adjusting links.
    const Options cases[] = {
        {"--method", "maxmin", "--seed", "7", "--assemblies", "20000"},
        {"--method", "prob", "--dist", "normal", "--risk", "0.27", "--assemblies", "20000",
         "--inverse", "equal"},
        {"--method", "prob", "--dist", "simpson", "--risk", "4.6", "--seed", "3", "--assemblies",
         "5000", "--required", "0.25", "-0.2", "--adjusting", "A5"},
        {"--method", "maxmin", "--dist", "uniform", "--decimals", "4", "--inverse", "equal",
         "--required", "0.3", "-0.3", "--adjusting", "A1", "--assemblies", "5000"},
    };
    for (const Options& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        // The options are parsed in this process from the same words the program gets, so defaults
        // come from the parser and not from the test. The two file names only fill their places:
        // the real files are opened in Recalculated.
        Options args = {"analyse", "a.dxf", "b.clc"};
        args.insert(args.end(), c.begin(), c.end());
        const cli::ParsedCommandLine parsed = cli::ParseCommandLine(args);
        ASSERT_TRUE(parsed.options) << parsed.error;
        const ui::AnalysisInput input = Recalculated(*parsed.options);
        // Guards the loops over the members: on an empty chain they would compare nothing and
        // pass.
        ASSERT_EQ(input.members.size(), 6u);

        // Works on a copy, because the plain options are needed again for the text form.
        Options json = c;
        json.insert(json.end(), {"--format", "json"});
        const ProgramRun run = Analyse(json);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        ExpectValidJson(run.out);
        const Flat flat = Flatten(run.out);
        ExpectContributions(flat, input);
        ExpectSimulation(flat, input, *parsed.options);
        ExpectInverse(flat, input, *parsed.options);

        // The text form shows the same lines as the pages.
        const ProgramRun text = Analyse(c);
        ASSERT_EQ(text.exitCode, 0) << text.err;
        for (const ui::ContributionRow& row :
             ui::ContributionRows(input.members, input.method, settings.dLambda2, settings)) {
            // The match includes the tabs and the line end, so cells in another order, or an extra
            // cell after the last, would not be found.
            EXPECT_THAT(
                text.out,
                HasSubstr(TabLine({row.name, row.sign, row.nominal, row.tolerance, row.share})));
        }
        for (const ui::InverseRow& r : SolvedPage(input, *parsed.options)->Rows()) {
            EXPECT_THAT(text.out,
                        HasSubstr(TabLine({r.name, r.free, r.adjusting, r.field, r.upper, r.lower,
                                           r.proposedField, r.proposedUpper, r.proposedLower})));
        }
        EXPECT_THAT(text.out, HasSubstr(SolvedPage(input, *parsed.options)->Summary() + "\n"));
        // The mean is taken from the JSON run and looked for in the text run. Where a case gives
        // no seed, this also requires the default seed to be the same from one run to the next.
        const std::string mean = Text(flat, "simulation.texts.1.value");
        EXPECT_THAT(text.out, HasSubstr(TabLine({res::kMeanLabel, mean})));
    }
}

TEST_F(AnalyseCommandTest, TheSameSeedGivesTheSameSimulation) {
    // Runs the command once and keeps only the simulation's values, so that two runs can be
    // compared as whole maps.
    const auto simulation = [this](const std::string& seed) {
        const ProgramRun run =
            Analyse({"--seed", seed, "--assemblies", "3000", "--format", "json"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        Flat flat = Flatten(run.out);
        Flat part;
        for (const auto& [path, value] : flat) {
            // The seed itself is left out, so that the maps hold only what the simulation made of
            // it. The dot in the prefix keeps to members inside the simulation.
            if (path.rfind("simulation.", 0) == 0 && path != "simulation.seed") {
                part[path] = value;
            }
        }
        return part;
    };
    const Flat first = simulation("11");
    // Two empty maps would also be equal, so the comparison below counts only if there is a good
    // number of values in them.
    EXPECT_GT(first.size(), 60u);
    EXPECT_EQ(simulation("11"), first);
    // The mean must follow the seed; a program that ignored the option would pass the comparison
    // above and fail here.
    EXPECT_NE(simulation("12").at("simulation.mean"), first.at("simulation.mean"));
}

TEST_F(AnalyseCommandTest, ABadOptionValueIsExitStatusOneWithItsMessage) {
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    // The messages are compared as beginnings, because the last two go on after the bracket. In
    // the first case 500 is below the smallest count of 1000; in the third the upper deviation
    // comes first, and 0.1 is not above 0.2.
    const Case cases[] = {
        {{"--assemblies", "500"},
         "dimchain: --assemblies: Число сборок должно быть целым числом от 1000 до 10000000\n"},
        {{"--seed", "x"},
         "dimchain: --seed: Начальное число должно быть целым неотрицательным "
         "числом\n"},
        {{"--required", "0.1", "0.2"},
         "dimchain: --required: верхнее отклонение должно быть больше нижнего\n"},
        {{"--inverse", "one"}, "dimchain: --inverse: нужно grade или equal, а не 'one'\n"},
        // Known only once the chain is open: a fixed link, and a name the chain does not have.
        {{"--adjusting", "A6"}, "dimchain: --adjusting: звена 'A6' нет среди свободных звеньев ("},
        {{"--adjusting", "A9"}, "dimchain: --adjusting: звена 'A9' нет среди свободных звеньев ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const ProgramRun run = Analyse(c.options);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, StartsWith(c.message));
        // Holds also for the two links refused after the chain has been opened: the output must
        // stay empty, with no part of a result before the error.
        EXPECT_EQ(run.out, "");
    }
}

// The required zone is 0.23 + 0.223 = 0.453, so 0.003 is left for the three free steps together.
// Finding no grade is a valid answer of the analysis, so the exit status stays 0 in both forms.
TEST_F(AnalyseCommandTest, NoGradeThatFitsIsTheWindowsMessageAndNoProposal) {
    // The fixed steps take 0.450 of the 0.453 required; IT1 of the two other free steps takes
    // the rest and leaves the adjusting link nothing.
    const std::vector<std::string> options = {"--method",   "maxmin", "--assemblies", "1000",
                                              "--required", "0.23",   "-0.223"};
    const ProgramRun text = Analyse(options);
    EXPECT_EQ(text.exitCode, 0) << text.err;
    // The line ends on both sides require the message to be a whole line of its own.
    EXPECT_THAT(text.out, HasSubstr(std::string("\n") + res::kInverseNoGrade + "\n"));
    std::vector<std::string> json = options;
    json.insert(json.end(), {"--format", "json"});
    const ProgramRun run = Analyse(json);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectValidJson(run.out);
    const Flat flat = Flatten(run.out);
    EXPECT_EQ(At(flat, "inverse.solved"), "false");
    EXPECT_EQ(Text(flat, "inverse.message"), res::kInverseNoGrade);
    EXPECT_EQ(At(flat, "inverse.grade"), "null");
    // The six links are listed even without a solution, each with an explicit null; At reports a
    // path that is missing.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(At(flat, "inverse.links." + std::to_string(k) + ".proposed"), "null");
    }
}

TEST_F(AnalyseCommandTest, AChainNotCalculatedHasNoAnalysisAndItsExitStatus) {
    const std::string edited = Path("edited.dxf");
    // The change goes into a copy, so the fixture's own drawing stays as it was.
    EditWithEzdxf({"delete", drawingPath, edited, "25", "40"});
    const ProgramRun run = Dimchain({"analyse", edited, calcPath, "--format", "json"});
    // Status 2 sets a chain that could not be calculated apart from a wrong option, which ends
    // with 1. The JSON must still be complete and match the schema.
    EXPECT_EQ(run.exitCode, 2) << run.err;
    ExpectValidJson(run.out);
    const Flat flat = Flatten(run.out);
    EXPECT_EQ(Text(flat, "status"), "chain_not_closed");
    // The three parts must be present with null, not left out, so a reader of the output finds the
    // same members whatever the status.
    for (const char* member : {"contributions", "simulation", "inverse"}) {
        EXPECT_EQ(At(flat, member), "null") << member;
    }
    const ProgramRun text = Dimchain({"analyse", edited, calcPath});
    EXPECT_EQ(text.exitCode, 2);
    // Compares the end of the output, which shows that no analysis follows the closing link's
    // result.
    EXPECT_THAT(text.out, ::testing::EndsWith("Замыкающее звено:\nне рассчитано\n"));
}

}  // namespace
}  // namespace dimchain::testing
