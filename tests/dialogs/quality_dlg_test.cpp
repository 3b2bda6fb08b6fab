#include "ui/quality_dlg.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include "common/tune_settings.h"
#include "tests/dialogs/modal_script.h"
#include "tests/support/fake_host.h"
#include "ui/logic/dialog_help.h"

namespace dimchain {
namespace {

using testing::Click;
using testing::ControlOf;
using testing::ModalScript;
using testing::PressCancel;
using testing::PressOk;
using testing::SetText;
using testing::TextOf;

constexpr int kListIds[] = {4014, 4015, 4016};

// The item of `list` that reads `entry`, compared case-sensitively; -1 for none.
long ItemOf(wxWindow& dialog, int listId, const std::string& entry) {
    auto& list = ControlOf<wxListCtrl>(dialog, listId);
    for (long item = 0; item < list.GetItemCount(); ++item) {
        if (list.GetItemText(item).utf8_str().data() == entry) return item;
    }
    return -1;
}

bool Holds(wxWindow& dialog, int listId, const std::string& entry) {
    return ItemOf(dialog, listId, entry) != -1;
}

// The selected entry of each list ("" for none).
std::vector<std::string> Selections(wxWindow& dialog) {
    std::vector<std::string> selected;
    for (int id : kListIds) {
        auto& list = ControlOf<wxListCtrl>(dialog, id);
        const long item = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        selected.push_back(item == -1 ? "" : list.GetItemText(item).utf8_str().data());
    }
    return selected;
}

bool ShaftSystem(wxWindow& dialog) { return ControlOf<wxRadioButton>(dialog, 4004).GetValue(); }

void SelectEntry(wxWindow& dialog, int listId, const std::string& entry) {
    auto& list = ControlOf<wxListCtrl>(dialog, listId);
    const long item = ItemOf(dialog, listId, entry);
    ASSERT_NE(item, -1) << entry;
    list.SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

class QualityDlgTest : public ::testing::Test {
protected:
    QualityDlgTest() {
        saved_ = TuneSettings();
        TuneSettings().Load("/nonexistent/DimChain.cfg");
        host.Define("H7", 25, 0.021, 0.0);
        host.Define("H7", 60, 0.030, 0.0);
        host.Define("js6", 25, 0.008, -0.008);
        host.Define("h6", 25, -0.0, -0.013);
        host.Define("E8", 25, 0.073, 0.040);
        host.Define("X5", 10, 0.0, -0.0004);
    }
    ~QualityDlgTest() override { TuneSettings() = saved_; }

    bool Run(std::function<void(wxDialog&)> step) {
        script.OnDialog(std::move(step));
        const bool confirmed = dialog.DoModal(nullptr);
        EXPECT_TRUE(script.Finished());
        return confirmed;
    }

    testing::FakeToleranceHost host;
    ModalScript script;
    CQualityDlg dialog;

private:
    CTuneSettings saved_;
};

struct SearchCase {
    const char* field;
    bool shaft;
    std::vector<std::string> selections;
    int focusedList;  // 0: none of the lists
};

class QualityDlgSearchTest : public QualityDlgTest,
                             public ::testing::WithParamInterface<SearchCase> {};

TEST_P(QualityDlgSearchTest, OpeningFindsTheFieldsList) {
    const SearchCase search = GetParam();
    dialog.fieldText = search.field;
    dialog.upperText = "0.5";
    dialog.lowerText = "-0.5";
    Run([&search](wxDialog& dialog) {
        EXPECT_EQ(ShaftSystem(dialog), search.shaft);
        EXPECT_EQ(Selections(dialog), search.selections);
        if (search.focusedList != 0) {
            EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(search.focusedList));
        }
        EXPECT_EQ(TextOf(dialog, 4017), search.field);
        PressOk(dialog);
    });
    EXPECT_EQ(dialog.fieldText, search.field);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, QualityDlgSearchTest,
    ::testing::Values(SearchCase{"H7", false, {"H7", "", ""}, 4014},
                      SearchCase{"js6", true, {"js6", "", ""}, 4014},
                      SearchCase{"E8", false, {"", "E8", ""}, 4015},
                      SearchCase{"", false, {"", "", ""}, 0},
                      SearchCase{"X5", true, {"", "", ""}, 0}));

TEST_F(QualityDlgTest, EmptyFieldLeavesTheCallersDeviations) {
    dialog.upperText = "0.5";
    dialog.lowerText = "-0.25";
    Run([](wxDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, 4008), "0.5");
        EXPECT_EQ(TextOf(dialog, 4006), "-0.25");
        PressOk(dialog);
    });
    EXPECT_EQ(dialog.upperText, "0.5");
    EXPECT_EQ(dialog.lowerText, "-0.25");
}

TEST_F(QualityDlgTest, DeviationsFollowTheNominal) {
    dialog.fieldText = "H7";
    dialog.nominalText = "25";
    Run([](wxDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, 4008), "0.021");
        EXPECT_EQ(TextOf(dialog, 4006), "0.000");
        SetText(dialog, 4005, "60");
        EXPECT_EQ(TextOf(dialog, 4008), "0.030");
        PressOk(dialog);
    });
    EXPECT_EQ(dialog.nominalText, "60");
    EXPECT_EQ(dialog.upperText, "0.030");
}

TEST_F(QualityDlgTest, ChoosingAnEntryLooksItUp) {
    dialog.nominalText = "25";
    Run([](wxDialog& dialog) {
        Click(dialog, 4004);
        SelectEntry(dialog, 4014, "js6");
        EXPECT_EQ(TextOf(dialog, 4017), "js6");
        EXPECT_EQ(TextOf(dialog, 4008), "0.008");
        EXPECT_EQ(TextOf(dialog, 4006), "-0.008");
        SelectEntry(dialog, 4014, "h6");
        EXPECT_EQ(TextOf(dialog, 4008), "0.000");  // the host's -0.0 shows without a sign
        EXPECT_EQ(TextOf(dialog, 4006), "-0.013");
        PressOk(dialog);
    });
    EXPECT_EQ(dialog.fieldText, "h6");
}

TEST_F(QualityDlgTest, UnknownFieldShowsZeros) {
    dialog.fieldText = "H7";
    dialog.nominalText = "4000";
    Run([](wxDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, 4008), "0.000");
        EXPECT_EQ(TextOf(dialog, 4006), "0.000");
        PressCancel(dialog);
    });
}

TEST_F(QualityDlgTest, SwitchingTheSystemRefillsAndKeepsTheField) {
    dialog.fieldText = "H7";
    Run([](wxDialog& dialog) {
        Click(dialog, 4004);
        EXPECT_TRUE(ShaftSystem(dialog));
        EXPECT_TRUE(Holds(dialog, 4014, "h7"));
        EXPECT_FALSE(Holds(dialog, 4014, "H7"));
        EXPECT_EQ(ControlOf<wxListCtrl>(dialog, 4015).GetItemCount(), 67);
        EXPECT_EQ(TextOf(dialog, 4017), "H7");
        EXPECT_TRUE(testing::PressAlt(dialog, 'N'));
        EXPECT_FALSE(ShaftSystem(dialog));
        EXPECT_EQ(ControlOf<wxListCtrl>(dialog, 4015).GetItemCount(), 57);
        PressOk(dialog);
    });
    EXPECT_EQ(dialog.fieldText, "H7");
}

TEST_F(QualityDlgTest, TypedDeviationsReplaceTheFieldInEditMode) {
    dialog.fieldText = "H7";
    dialog.nominalText = "25";
    dialog.editMode = 1;
    Run([](wxDialog& dialog) {
        EXPECT_TRUE(ControlOf<wxTextCtrl>(dialog, 4008).IsEditable());
        SetText(dialog, 4008, "0.05");
        EXPECT_EQ(TextOf(dialog, 4017), "");
        SetText(dialog, 4006, "-0.02");
        PressOk(dialog);
    });
    EXPECT_EQ(dialog.fieldText, "");
    EXPECT_EQ(dialog.upperText, "0.05");
    EXPECT_EQ(dialog.lowerText, "-0.02");
}

TEST_F(QualityDlgTest, DeviationsCannotBeTypedOutsideEditMode) {
    Run([](wxDialog& dialog) {
        EXPECT_FALSE(ControlOf<wxTextCtrl>(dialog, 4008).IsEditable());
        EXPECT_FALSE(ControlOf<wxTextCtrl>(dialog, 4006).IsEditable());
        EXPECT_FALSE(ControlOf<wxTextCtrl>(dialog, 4017).IsEditable());
        PressCancel(dialog);
    });
}

TEST_F(QualityDlgTest, NominalThatIsNoNumberBlocksOk) {
    dialog.fieldText = "H7";
    dialog.nominalText = "25";
    script.AnswerMessage(wxID_OK);
    const bool confirmed = Run([](wxDialog& dialog) {
        SetText(dialog, 4005, "25mm");
        EXPECT_EQ(TextOf(dialog, 4008), "0.021");  // no lookup for a text that is no number
        PressOk(dialog);
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(4005));
        SetText(dialog, 4005, "60");
        PressOk(dialog);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(script.messages, std::vector<std::string>{"Введите число."});
    EXPECT_EQ(dialog.upperText, "0.030");
}

TEST_F(QualityDlgTest, CancelTakesNothingOver) {
    dialog.fieldText = "H7";
    dialog.nominalText = "25";
    const bool confirmed = Run([](wxDialog& dialog) {
        SelectEntry(dialog, 4014, "K7");
        PressCancel(dialog);
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(dialog.fieldText, "H7");
    EXPECT_EQ(dialog.upperText, "0");
}

TEST_F(QualityDlgTest, HostFailureShowsZeros) {
    host.throwOnLookup = true;
    dialog.fieldText = "H7";
    dialog.nominalText = "25";
    Run([](wxDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, 4008), "0.000");
        PressOk(dialog);
    });
}

TEST_F(QualityDlgTest, HelpAsksForItsContext) {
    std::vector<int> contexts;
    ui::SetDialogHelpHandler([&contexts](int context) { contexts.push_back(context); });
    Run([](wxDialog& dialog) {
        Click(dialog, 4002);
        PressCancel(dialog);
    });
    ui::SetDialogHelpHandler(nullptr);
    EXPECT_EQ(contexts, std::vector<int>{5002});
}

}  // namespace
}  // namespace dimchain
