// The analysis window of the running library as its user works it: its button, its three pages,
// a simulation run and its cancellation, the inverse problem applied to the chain, and the pages
// saved as CSV and PNG. Screenshots of the pages go to the artefacts folder.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "res/analysis_strings.h"
#include "res/ids.h"
#include "tests/support/file_bytes.h"
#include "tests/support/russian_labels.h"
#include "tests/support/scratch_dir.h"
#include "tests/ui/support/gui_host.h"
#include "ui/window_names.h"

namespace dimchain::testing {
namespace {

using namespace res;

class AnalysisWindowTest : public GuiHostTest {
protected:
    void CalculatedShaft() {
        PickShaftChain();
        Command(ID_CALC_RECALC);
    }
    static wxFrame* Analysis() {
        return dynamic_cast<wxFrame*>(wxWindow::FindWindowByName(ui::kAnalysisFrameName));
    }
    static wxNotebook* Book() {
        return dynamic_cast<wxNotebook*>(wxWindow::FindWindowByName(ui::kAnalysisBookName));
    }
    // The control of `name` on page `page`, of type T.
    template <class T>
    static T* On(int page, const char* name) {
        auto* control = dynamic_cast<T*>(wxWindow::FindWindowByName(name, Book()->GetPage(page)));
        if (control == nullptr) {
            throw std::runtime_error(std::string("no control ") + name);
        }
        return control;
    }
    static void Click(wxButton* button) {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
    static void Toggled(wxCheckListBox* list, unsigned item) {
        wxCommandEvent event(wxEVT_CHECKLISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(static_cast<int>(item));
        list->ProcessWindowEvent(event);
    }
    static std::string Label(int page, const char* name) {
        return On<wxStaticText>(page, name)->GetLabel().utf8_string();
    }
    static std::vector<std::string> Column(wxListCtrl* list, int column) {
        std::vector<std::string> cells;
        for (long row = 0; row < list->GetItemCount(); ++row) {
            cells.push_back(list->GetItemText(row, column).utf8_string());
        }
        return cells;
    }
    void CloseAll() {
        if (Analysis() != nullptr) {
            Analysis()->Close();
            Flush();
        }
        answers.answers.push_back({wxID_NO, {}, {}});
        EXPECT_TRUE(CloseMain());
    }
};

TEST_F(AnalysisWindowTest, OpensOnlyForACalculatedChainWithItsThreePages) {
    RunLibrary([&] {
        EXPECT_FALSE(Enabled(ID_CALC_ANALYSIS));
        PickShaftChain();
        EXPECT_FALSE(Enabled(ID_CALC_ANALYSIS));
        Command(ID_CALC_RECALC);
        EXPECT_TRUE(Enabled(ID_CALC_ANALYSIS));
        Command(ID_CALC_ANALYSIS);
        ASSERT_NE(Analysis(), nullptr);
        EXPECT_EQ(Analysis()->GetTitle().utf8_string(), kAnalysisTitle);
        ASSERT_EQ(Book()->GetPageCount(), 3u);
        EXPECT_EQ(Book()->GetPageText(0).utf8_string(), kAnalysisContributionPage);
        EXPECT_EQ(Book()->GetPageText(1).utf8_string(), kAnalysisSimulationPage);
        EXPECT_EQ(Book()->GetPageText(2).utf8_string(), kAnalysisInversePage);
        // One window at a time: the command again raises the same one.
        wxFrame* first = Analysis();
        Command(ID_CALC_ANALYSIS);
        EXPECT_EQ(Analysis(), first);

        auto* shares = On<wxListCtrl>(0, ui::kContributionListName);
        ASSERT_EQ(shares->GetItemCount(), 3);
        std::vector<double> percent;
        for (const std::string& cell : Column(shares, 4)) {
            percent.push_back(std::stod(cell));
        }
        EXPECT_GE(percent[0], percent[1]);
        EXPECT_GE(percent[1], percent[2]);
        EXPECT_NEAR(percent[0] + percent[1] + percent[2], 100.0, 0.02);
        for (int column = 0; column < shares->GetColumnCount(); ++column) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            shares->GetColumn(column, item);
            EXPECT_TRUE(ForeignWords(item.GetText().utf8_string()).empty());
        }
        SaveWindowScreenshot(*Analysis(), "analysis_shares");
        // A new calculation takes the analysis of the old one with it.
        answers.answers.push_back({wxID_NO, {}, {}});
        Command(ID_CALC_NEW);
        Flush();
        EXPECT_EQ(Analysis(), nullptr);
        EXPECT_FALSE(Enabled(ID_CALC_ANALYSIS));
        CloseAll();
    });
}

TEST_F(AnalysisWindowTest, SimulatesTellsBadNumbersAndStopsWhenCancelled) {
    RunLibrary([&] {
        CalculatedShaft();
        Command(ID_CALC_ANALYSIS);
        Book()->SetSelection(1);
        // The window runs the default simulation as it opens.
        ASSERT_TRUE(FlushUntil(
            [&] { return Label(1, ui::kSummaryName).rfind(kSimulatedAssemblies, 0) == 0; }));
        EXPECT_NE(Label(1, ui::kSummaryName).find("100000"), std::string::npos);
        SaveWindowScreenshot(*Analysis(), "analysis_simulation");

        On<wxTextCtrl>(1, ui::kAssembliesName)->ChangeValue(wxASCII_STR("999"));
        answers.answers.push_back({wxID_OK, {}, {}});
        Click(On<wxButton>(1, ui::kRunName));
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_EQ(answers.messages.back(), kAssembliesOutOfRange);

        // The longest run, stopped at once: the event loop goes on meanwhile.
        On<wxTextCtrl>(1, ui::kAssembliesName)->ChangeValue(wxASCII_STR("10000000"));
        Click(On<wxButton>(1, ui::kRunName));
        EXPECT_FALSE(On<wxButton>(1, ui::kRunName)->IsEnabled());
        ASSERT_TRUE(On<wxButton>(1, ui::kCancelName)->IsEnabled());
        Click(On<wxButton>(1, ui::kCancelName));
        ASSERT_TRUE(FlushUntil([&] { return On<wxButton>(1, ui::kRunName)->IsEnabled(); }));
        EXPECT_EQ(Label(1, ui::kSummaryName), kSimulationCancelled);
        CloseAll();
    });
}

TEST_F(AnalysisWindowTest, TheInverseProblemAppliedGivesTheRequiredClosingDeviations) {
    RunLibrary([&] {
        CalculatedShaft();
        Command(ID_CALC_ANALYSIS);
        Book()->SetSelection(2);
        auto* upper = On<wxTextCtrl>(2, ui::kRequiredUpperName);
        auto* lower = On<wxTextCtrl>(2, ui::kRequiredLowerName);
        const int closing = RowOfName("A4");
        ASSERT_GE(closing, 0);
        // Prefilled with the closing link's deviations as the list shows them.
        EXPECT_EQ(upper->GetValue().utf8_string(), Rows()[closing][3]);
        EXPECT_EQ(lower->GetValue().utf8_string(), Rows()[closing][4]);
        // Free by default are the links whose deviations come from a field; the user frees the
        // others as a click on their boxes does.
        auto* free = On<wxCheckListBox>(2, ui::kFreeLinksName);
        ASSERT_EQ(free->GetCount(), 3u);
        for (unsigned item = 0; item < free->GetCount(); ++item) {
            const std::string name = free->GetString(item).utf8_string();
            EXPECT_EQ(free->IsChecked(item), !Rows()[RowOfName(name)][2].empty()) << name;
            free->Check(item, true);
            Toggled(free, item);
        }
        EXPECT_EQ(On<wxChoice>(2, ui::kAdjustingName)->GetCount(), 3u);
        upper->ChangeValue(wxASCII_STR("0.3"));
        lower->ChangeValue(wxASCII_STR("-0.3"));
        Click(On<wxButton>(2, ui::kSolveName));
        const std::string summary = Label(2, ui::kInverseMessageName);
        EXPECT_EQ(summary.rfind(kGradeResult, 0), 0u) << summary;
        EXPECT_TRUE(On<wxButton>(2, ui::kApplyName)->IsEnabled());
        auto* proposal = On<wxListCtrl>(2, ui::kProposalListName);
        ASSERT_EQ(proposal->GetItemCount(), 3);
        // Every link but the adjusting one proposed on a field of the grade found.
        const size_t digits = std::string(kGradeResult).size();
        const std::string grade = summary.substr(digits, summary.find(',') - digits);
        int fields = 0;
        for (const std::string& field : Column(proposal, 6)) {
            const bool ofGrade =
                field.size() > grade.size() &&
                field.compare(field.size() - grade.size(), grade.size(), grade) == 0;
            fields += ofGrade ? 1 : 0;
        }
        EXPECT_EQ(fields, 2) << summary;
        SaveWindowScreenshot(*Analysis(), "analysis_inverse");

        Click(On<wxButton>(2, ui::kApplyName));
        Flush();
        const auto rows = Rows();
        EXPECT_EQ(rows[RowOfName("A4")][3], "0.300");
        EXPECT_EQ(rows[RowOfName("A4")][4], "-0.300");
        // The window was rebuilt from the recalculated chain.
        EXPECT_EQ(On<wxTextCtrl>(2, ui::kRequiredUpperName)->GetValue().utf8_string(), "0.300");
        EXPECT_FALSE(On<wxButton>(2, ui::kApplyName)->IsEnabled());

        // The rebuilt page: the adjusting link has fixed values now, the others their new
        // fields; a link made fixed leaves the choice of the adjusting link.
        free = On<wxCheckListBox>(2, ui::kFreeLinksName);
        EXPECT_EQ(On<wxChoice>(2, ui::kAdjustingName)->GetCount(), 2u);
        for (unsigned item = 0; item < free->GetCount(); ++item) {
            if (free->IsChecked(item)) {
                free->Check(item, false);
                Toggled(free, item);
                break;
            }
        }
        EXPECT_EQ(On<wxChoice>(2, ui::kAdjustingName)->GetCount(), 1u);
        CloseAll();
    });
}

TEST_F(AnalysisWindowTest, PagesSaveTheirTablesAsCsvAndTheirChartsAsPng) {
    const ScratchDir dir;
    RunLibrary([&] {
        CalculatedShaft();
        Command(ID_CALC_ANALYSIS);
        const std::string table = dir.File("shares");
        answers.answers.push_back({wxID_OK, table, {}});
        Click(On<wxButton>(0, ui::kSaveTableName));
        const std::string csv = ReadFileBytes(table + ".csv");
        EXPECT_EQ(csv.rfind("\xEF\xBB\xBF"
                            "Звено;Знак;Номинал;Допуск;Доля, %\r\n",
                            0),
                  0u)
            << csv;
        const std::string chart = dir.File("shares.png");
        answers.answers.push_back({wxID_OK, chart, {}});
        Click(On<wxButton>(0, ui::kSaveChartName));
        EXPECT_EQ(ReadFileBytes(chart).rfind("\x89PNG\r\n", 0), 0u);
        EXPECT_EQ(answers.unanswered, 0);
        CloseAll();
    });
}

}  // namespace
}  // namespace dimchain::testing
