#include "report/report_text.h"

#include <gtest/gtest.h>

#include "common/tune_settings.h"
#include "engine/chain_calc.h"
#include "host/calc_settings.h"
#include "tests/support/chain_builder.h"
#include "tests/support/engine_fixture.h"

namespace dimchain {
namespace {

using testing::AddDimensionLink;

const std::string kRule = "------------------------------------------------------------\n";

// Z = A1 - A2 with A1 = 30 (+0.1 / 0, field H7) and A2 = 20 (0 / -0.1); store order z, a, b.
class ReportTextTest : public testing::EngineTest {
protected:
    ReportTextTest() {
        AddDimensionLink(calc, "z", 0, 10).name = "A3";
        CChainLink& a = AddDimensionLink(calc, "a", 0, 30, 0.1, 0.0);
        a.name = "A1";
        a.quality = "H7";
        AddDimensionLink(calc, "b", 10, 30, 0.0, -0.1).name = "A2";
        calc.closingKey = "z";
        calc.docPath = "/home/user/drawings/shaft.dxf";
    }

    void Calculate(int method) {
        TuneSettings().nMeth = method;
        ShowMessages(calc.Recalculate(CalcOptionsOf(TuneSettings(), 0)));
        ASSERT_EQ(calc.calculated, 1);
    }

    std::string Report() { return BuildReportText(calc, TuneSettings()); }

    static std::string Text(const std::string& date, const std::string& doc,
                            const std::string& method, const std::string& spec,
                            const std::string& chain, const std::string& closing) {
        return kRule + "Дата       " + date + "\n" + kRule + "Расчет размерной цепи (" + doc +
               ")\n" + kRule + "\nМетод расчета:\t" + method + "\n" + spec + "\n" + kRule +
               "Размерная цепь:\n" + chain + "\n" + kRule + "Замыкающее звено:\n" + closing + "\n";
    }

    CChainCalc calc;
};

TEST_F(ReportTextTest, MaximumMinimumCalculation) {
    Calculate(0);
    EXPECT_EQ(Report(),
              Text(calc.dateText, "shaft.dxf", "Максимума/Минимума", "",
                   "A1: Тип + \tНоминал = 30.000\t\tКвалитет  H7\tes = 0.100\t\tei = 0.000\n"
                   "A2: Тип - \tНоминал = 20.000\t\tКвалитет  \tes = 0.000\t\tei = -0.100\n",
                   "A3: Номинал = 10.000\t\tes = 0.200\t\tei = 0.000"));
}

TEST_F(ReportTextTest, ProbabilisticCalculationWithFiveDecimals) {
    TuneSettings()._csRound = 5;
    TuneSettings().UpdateDerived();
    Calculate(1);
    // T = 3 * sqrt(0.01 / 9 + 0.01 / 9) = 0.141421, es = 0.1 + 0.070711, ei = 0.1 - 0.070711
    EXPECT_EQ(Report(),
              Text(calc.dateText, "shaft.dxf", "Вероятностный",
                   "Распределение:\tНормальное\nКоэффициент:\t3.00000\n",
                   "A1: Тип + \tНоминал = 30.00000\t\tКвалитет  H7\tes = 0.10000\t\tei = 0.00000\n"
                   "A2: Тип - \tНоминал = 20.00000\t\tКвалитет  \tes = 0.00000\t\tei = -0.10000\n",
                   "A3: Номинал = 10.00000\t\tes = 0.17071\t\tei = 0.02929"));
}

TEST_F(ReportTextTest, BeforeAnyCalculation) {
    calc.docPath = "shaft.dxf";
    EXPECT_EQ(Report(),
              Text("", "shaft.dxf", "", "",
                   "A1: Тип ? \tНоминал = 30.000\t\tКвалитет  H7\tes = 0.100\t\tei = 0.000\n"
                   "A2: Тип ? \tНоминал = 20.000\t\tКвалитет  \tes = 0.000\t\tei = -0.100\n",
                   ": Номинал = \t\tes = \t\tei = "));
}

TEST_F(ReportTextTest, ChangedProbabilisticCalculationKeepsEmptyMethodDetails) {
    Calculate(1);
    calc.RemoveLink("b");
    calc.links.Find("a")->valid = 0;  // an object not found in the drawing is left out
    calc.docPath = "C:\\Чертежи\\вал.dxf";
    EXPECT_EQ(Report(), Text("", "вал.dxf", "", "Распределение:\t\nКоэффициент:\t\n", "",
                             ": Номинал = \t\tes = \t\tei = "));
}

TEST_F(ReportTextTest, NameHoldingATagIsReplacedByLaterTags) {
    calc.links.Find("a")->name = "<#QUAL>";
    Calculate(0);
    const std::string report = Report();
    EXPECT_NE(report.find("H7: Тип + \t"), std::string::npos) << report;
}

}  // namespace
}  // namespace dimchain
