// What the analysis window shows and decides, without a display: the pages' rows and texts, the
// checks of what the user types, the charts' shapes, and "Применить" through the chain commands
// against the real host model.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/chain_members.h"
#include "analysis/tolerance_units.h"
#include "common/tune_settings.h"
#include "host/host_tolerances.h"
#include "res/analysis_strings.h"
#include "tests/engine/field_table.h"
#include "tests/ui/logic/command_fixture.h"
#include "ui/logic/analysis_charts.h"
#include "ui/logic/analysis_contribution_page.h"
#include "ui/logic/analysis_csv.h"
#include "ui/logic/analysis_inverse_page.h"
#include "ui/logic/analysis_simulation_page.h"

namespace dimchain::ui {
namespace {

// Builds a link from the values the pages work with. The key is derived from the name, so two
// members with equal names would also share a key. An empty field stands for a link whose
// deviations were typed by hand, which the inverse page treats differently from one with a
// tolerance field.
analysis::ChainMember Member(const std::string& name, int sign, double nominal, double upper,
                             double lower, const std::string& field = "") {
    analysis::ChainMember member;
    member.key = "key-" + name;
    member.name = name;
    member.sign = sign;
    member.nominal = nominal;
    member.upperDev = upper;
    member.lowerDev = lower;
    member.field = field;
    return member;
}

class AnalysisPages : public ::testing::Test {
protected:
    // The path leads nowhere, so no configuration on the machine can change the number formats and
    // coefficients the expected strings rest on.
    AnalysisPages() { settings.Load("/nonexistent-directory/DimChain.cfg"); }
    CTuneSettings settings;
};

TEST_F(AnalysisPages, ContributionRowsGoByShareAndTheirCsvIsForARussianSpreadsheet) {
    const std::vector<analysis::ChainMember> members = {Member("A1", +1, 20, 0.01, -0.01),
                                                        Member("B;2", -1, 5.5, 0.0, -0.06),
                                                        Member("A3", -1, 14.5, 0.02, 0.0)};
    // Method 0 divides a link's tolerance by the plain sum: 0.02 + 0.06 + 0.02 = 0.1. Method 1,
    // used at the end, divides squares: 0.0004 + 0.0036 + 0.0004 = 0.0044. The 1.0 / 9 leaves no
    // trace in either expected share.
    const std::vector<ContributionRow> rows = ContributionRows(members, 0, 1.0 / 9, settings);
    ASSERT_EQ(rows.size(), 3u);
    // 0.06 / 0.1, then the equal 0.02 in the chain's order.
    EXPECT_EQ(rows[0].name, "B;2");
    EXPECT_EQ(rows[0].share, "60.00");
    EXPECT_EQ(rows[1].name, "A1");
    EXPECT_EQ(rows[2].name, "A3");
    EXPECT_EQ(rows[0].sign, "-");
    EXPECT_EQ(rows[1].sign, "+");
    // The rows carry a decimal point, and the comma appears on the way to CSV. The semicolon
    // separates cells, so the name with a semicolon is quoted while the header with a comma is
    // not. The leading bytes are the UTF-8 byte order mark.
    EXPECT_EQ(ContributionCsv(rows),
              "\xEF\xBB\xBF"
              "Звено;Знак;Номинал;Допуск;Доля, %\r\n"
              "\"B;2\";-;5,500;0,060;60,00\r\n"
              "A1;+;20,000;0,020;20,00\r\n"
              "A3;-;14,500;0,020;20,00\r\n");
    // Probabilistic: 0.0036 / 0.0044.
    EXPECT_EQ(ContributionRows(members, 1, 1.0 / 9, settings)[0].share, "81.82");
}

TEST_F(AnalysisPages, SimulationInputIsAWholeCountInRangeAndAWholeSeed) {
    struct Case {
        const char* count;
        const char* seed;
        const char* problem;
    };
    // An empty problem means the input is accepted. The counts straddle both ends of the range,
    // 1000 and 10000000, and the seeds straddle the largest 64-bit value, where one more must be
    // refused and not wrap round to 0. "1e5" would be in range as a number but is not written as a
    // whole one.
    const Case cases[] = {
        {"100000", "1", ""},
        {" 1000 ", "0", ""},
        {"10000000", "18446744073709551615", ""},
        {"999", "1", res::kAssembliesOutOfRange},
        {"10000001", "1", res::kAssembliesOutOfRange},
        {"1e5", "1", res::kAssembliesOutOfRange},
        {"", "1", res::kAssembliesOutOfRange},
        {"5000", "-1", res::kSeedInvalid},
        {"5000", "", res::kSeedInvalid},
        {"5000", "12a", res::kSeedInvalid},
        {"5000", "18446744073709551616", res::kSeedInvalid},
    };
    for (const Case& c : cases) {
        SimulationInput input;
        EXPECT_EQ(ReadSimulationInput(c.count, c.seed, input), c.problem)
            << c.count << " " << c.seed;
    }
    SimulationInput input;
    ASSERT_EQ(ReadSimulationInput("2500", "77", input), "");
    EXPECT_EQ(input.assemblies, 2500);
    EXPECT_EQ(input.seed, 77u);
    // The distribution is not part of what the user types beside the count and the seed; it is
    // taken from the settings when the options are put together.
    settings._dSqL = 3;
    EXPECT_EQ(SimulationOptionsOf(input, settings).distribution,
              analysis::FieldDistribution::kUniform);
}

TEST_F(AnalysisPages, SimulationSummaryAndTableShowTheRun) {
    const std::vector<analysis::ChainMember> members = {Member("A1", +1, 20, 0.05, -0.05)};
    analysis::SimulationOptions options;
    options.assemblies = 2000;
    options.bins = 4;
    const analysis::SimulationResult result = analysis::Simulate(members, options);
    const std::vector<SummaryLine> lines = SimulationSummary(result, settings);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].second, "2000");
    EXPECT_EQ(lines[4].first, res::kOutsideProbabilistic);
    // The page shows them a line each, the label before its value.
    const std::string shown = SimulationSummaryText(result, settings);
    EXPECT_EQ(shown.substr(0, shown.find('\n')), lines[0].first + " 2000");
    // Four breaks for five lines: the text has none after its last line, unlike the CSV below,
    // where the last line is ended too.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 4);
    const std::string csv = SimulationCsv(result, settings);
    // The header, four bins, a blank line and the five lines of the summary.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 11);
    EXPECT_NE(csv.find("Сборок:;2000\r\n"), std::string::npos);
    // The range is ±1.1 × 0.05: the first bin runs from -0.0550.
    EXPECT_NE(csv.find("\r\n-0,0550;-0,0275;"), std::string::npos) << csv;
}

TEST_F(AnalysisPages, InversePageKeepsTheAdjustingLinkAmongTheFreeOnes) {
    const std::vector<analysis::ChainMember> members = {Member("A1", +1, 100, 0.35, 0, "H12"),
                                                        Member("A2", -1, 40, 0, -0.25, "h12"),
                                                        Member("A3", -1, 59, 0.5, -0.5)};
    InversePage page(members, {0.2, -0.2}, settings);
    EXPECT_EQ(page.upperText, "0.200");
    EXPECT_EQ(page.lowerText, "-0.200");
    EXPECT_TRUE(page.IsFree(0));
    EXPECT_TRUE(page.IsFree(1));
    EXPECT_FALSE(page.IsFree(2));  // typed deviations stay as they are
    EXPECT_EQ(page.Adjusting(), 0);
    // Refused because the link is not free, and the refusal leaves the earlier choice as it was.
    EXPECT_FALSE(page.SetAdjusting(2));
    EXPECT_EQ(page.Adjusting(), 0);
    // Until the user chooses, the largest free link adjusts.
    page.SetFree(0, false);
    // Largest goes by nominal, not by tolerance: A3 has the widest tolerance, 1.0, yet with all
    // three free A1 adjusts, 100 against 59 and 40.
    EXPECT_EQ(page.Adjusting(), 1);
    page.SetFree(2, true);
    EXPECT_EQ(page.Adjusting(), 2);
    page.SetFree(0, true);
    EXPECT_EQ(page.Adjusting(), 0);
    // A chosen one stays while it is free.
    EXPECT_TRUE(page.SetAdjusting(1));
    page.SetFree(2, false);
    // A1 is free and larger here, but the user's choice outranks size. Once A2 itself is no longer
    // free, the choice lapses and the largest free link takes over again.
    EXPECT_EQ(page.Adjusting(), 1);
    page.SetFree(1, false);
    EXPECT_EQ(page.Adjusting(), 0);
    page.SetFree(0, false);
    // With no free link there is nothing to adjust, and -1 says so; callers must not use it as an
    // index.
    EXPECT_EQ(page.Adjusting(), -1);
    EXPECT_TRUE(page.FreeLinks().empty());
    EXPECT_TRUE(page.Changes().empty());
}

TEST_F(AnalysisPages, InversePageTellsWhatStandsInTheWay) {
    const std::vector<analysis::ChainMember> members = {Member("A1", +1, 100, 0.35, 0, "H12"),
                                                        Member("A2", -1, 40, 0, -0.25, "h12"),
                                                        Member("A3", -1, 59, 0.5, -0.5)};
    // An empty table of fields. The first three answers below come out without any field from it;
    // the last one needs a field and fails.
    testing::FieldTable none;
    InversePage page(members, {0.2, -0.2}, settings);
    page.upperText = "0,2";
    EXPECT_EQ(page.Solve(settings, none), res::kDeviationsNotNumbers);
    // The required tolerance is 1.01, and A3, which is not free, keeps 1.0 of it. The 0.01 left
    // for A1 and A2 is room, but too little for a grade.
    page.upperText = "0.505";
    page.lowerText = "-0.505";
    EXPECT_EQ(page.Solve(settings, none), res::kInverseNoGrade);
    EXPECT_FALSE(page.CanApply());
    // Now 0.8 is required in all, less than the 1.0 A3 takes alone, so nothing is left to share
    // out.
    page.upperText = "0.4";
    page.lowerText = "-0.4";
    EXPECT_EQ(page.Solve(settings, none), res::kInverseNoRoom);
    // The host knows no field of IT10 here: the link is named.
    page.upperText = "0.9";
    page.lowerText = "-0.9";
    // A2 is named and not A1: A1 is the adjusting link, which takes plain deviations and needs no
    // field.
    EXPECT_EQ(page.Solve(settings, none), std::string(res::kInverseFieldUnknown) + "A2");
    EXPECT_TRUE(page.Changes().empty());
}

TEST(AnalysisCharts, BarsScaleToTheLargestShareAndSayHowManyAreLeftOut) {
    std::vector<ContributionRow> rows(5);
    const double fractions[] = {0.4, 0.3, 0.2, 0.05, 0.05};
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k].name = "A" + std::to_string(k + 1);
        rows[k].fraction = fractions[k];
    }
    const BarChart all = LayOutShareBars(rows, 400, 100, 20, 90);
    ASSERT_EQ(all.bars.size(), 5u);
    EXPECT_EQ(all.bars[0].box.width, 400 - 90 - 60);
    // The expected width repeats the division in the same order on purpose. The exact result,
    // 187.5, lies on the edge of rounding, and 0.3 / 0.4 in doubles falls just below 0.75, so
    // another order could give a different pixel.
    EXPECT_EQ(all.bars[1].box.width, std::lround(0.3 / 0.4 * 250));
    EXPECT_EQ(all.bars[4].box.y, 4 * 20 + 2);
    EXPECT_EQ(all.leftOut, 0u);
    // A height of 60 holds three rows of 20. The last is given to the text on the omitted links,
    // so two bars remain and 5 - 2 = 3 are left out.
    const BarChart some = LayOutShareBars(rows, 400, 60, 20, 90);
    EXPECT_EQ(some.bars.size(), 2u);
    EXPECT_EQ(some.leftOut, 3u);
    EXPECT_EQ(some.leftOutText, std::string(res::kOtherLinks) + "3");
}

TEST(AnalysisCharts, HistogramFillsItsPlotAndMarksLimitsBeyondItAtTheEdge) {
    analysis::SimulationResult result;
    result.counts = {1, 4, 2, 0};
    result.histogramLower = -0.2;
    result.histogramUpper = 0.2;
    result.worstCase = {0.5, -0.5};
    result.probabilistic = {0.1, -0.1};
    const Histogram chart = LayOutHistogram(result, 448, 300, 24, 3);
    ASSERT_EQ(chart.bars.size(), 4u);
    EXPECT_EQ(chart.plot.width, 400);
    // The tallest count, 4, fills the plot and the others scale to it, so a count of 1 gets a
    // quarter and an empty bin no height.
    EXPECT_EQ(chart.bars[1].height, chart.plot.height);
    EXPECT_EQ(chart.bars[0].height, std::lround(chart.plot.height / 4.0));
    EXPECT_EQ(chart.bars[3].height, 0);
    ASSERT_EQ(chart.limits.size(), 4u);
    // The result holds the upper deviation first, but the limits come lower before upper, worst
    // case before probabilistic. Here -0.5 lies left of the range and is held at the plot's left
    // edge, 24; 0.5 is held at 24 + 400.
    EXPECT_FALSE(chart.limits[0].inside);
    EXPECT_EQ(chart.limits[0].x, 24);
    EXPECT_EQ(chart.limits[1].x, 424);
    EXPECT_TRUE(chart.limits[2].inside);
    // -0.1 lies 0.1 into a range of 0.4, a quarter of the 400 wide plot.
    EXPECT_EQ(chart.limits[2].x, 24 + 100);
    EXPECT_EQ(chart.limits[3].label, "0.100");
}

// "Применить" as the window sends it: the links take the proposal as an edit puts values, the
// chain is recalculated, and the closing link has the required deviations.
class AnalysisApply : public testing::CommandTest {};

TEST_F(AnalysisApply, TheProposalGoesOnTheLinksAndTheRecalculationMeetsTheRequiredDeviations) {
    PickShaft();
    for (int method : {0, 1}) {
        for (auto inverse :
             {analysis::InverseMethod::kOneGrade, analysis::InverseMethod::kEqualTolerances}) {
            TuneSettings().nMeth = method;
            // The chain carries over from round to round, so each round starts from the links the
            // previous one changed. It must be recalculated under the new method before its
            // members are read.
            commands.Recalc();
            ASSERT_EQ(calc.calculated, 1);
            // Cleared so that the mark checked below can come from applying the changes alone; the
            // window's calls are cleared for the same reason.
            calc.modified = 0;
            InversePage page(analysis::MembersOf(calc), {0.4, 0.1}, TuneSettings());
            for (size_t k = 0; k < page.Members().size(); ++k) {
                // Needed from the second round on: the link that adjusted before has lost its
                // field, and a link without one does not start out free.
                page.SetFree(k, true);
            }
            page.method = inverse;
            ASSERT_EQ(page.Solve(TuneSettings(), CHostTolerances()), "") << method;
            window.calls.clear();
            commands.ApplyLinkChanges(page.Changes());
            ASSERT_EQ(calc.calculated, 1);
            EXPECT_EQ(calc.modified, 1);
            EXPECT_EQ(calc.hasUserValues, 1);
            // The whole batch of links leads to one report and one refill, not one for each link.
            EXPECT_EQ(window.calls, (std::vector<std::string>{"report", "fill"}));
            CChainLink closing;
            calc.GetLinkView(calc.closingKey, closing);
            // Compared as formatted text, which hides the rounding noise of the recalculation.
            EXPECT_EQ(TuneSettings().Format(closing.upperDev), "0.400") << method;
            EXPECT_EQ(TuneSettings().Format(closing.lowerDev), "0.100") << method;
            const std::vector<analysis::ChainMember> after = analysis::MembersOf(calc);
            for (size_t k = 0; k < after.size(); ++k) {
                if (static_cast<int>(k) == page.Adjusting()) {
                    EXPECT_TRUE(after[k].field.empty());
                    EXPECT_NE(after[k].fixedMask & kFixedUpperDev, 0u);
                } else if (inverse == analysis::InverseMethod::kOneGrade) {
                    EXPECT_FALSE(analysis::FieldLetters(after[k].field).empty()) << after[k].field;
                    // Indexing the changes by the link's position relies on every link being free,
                    // so that both lists run in step. The last character compared is the final
                    // digit of the grade.
                    EXPECT_EQ(after[k].field.back(), page.Changes()[k].field.back());
                }
            }
        }
    }
}

}  // namespace
}  // namespace dimchain::ui
