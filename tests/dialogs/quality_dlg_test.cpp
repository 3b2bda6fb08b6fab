/*
 * Runs the real quality dialog in its modal loop against a fake tolerance host. A test fills the
 * dialog's public members, calls Run with a step that works the controls and closes the dialog,
 * then reads the same members to see what was taken over. Inside a step the parameter named dialog
 * is the open window, whereas outside it is the CQualityDlg object. The global settings are shared
 * with the dialog, so the fixture replaces them and puts them back afterwards.
 */
#include "ui/quality_dlg.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include "common/tune_settings.h"
#include "res/quality_dialog_template.h"
#include "tests/dialogs/modal_script.h"
#include "tests/support/fake_host.h"
#include "ui/logic/dialog_help.h"

namespace dimchain {
namespace {

using C = res::QualityControl;
using testing::Click;
using testing::ControlOf;
using testing::ModalScript;
using testing::PressCancel;
using testing::PressOk;
using testing::SetText;
using testing::TextOf;
using testing::WindowOf;

// This order is also the order of the strings returned by Selections and expected in SearchCase.
constexpr C kListIds[] = {C::kPreferredList, C::kMainList, C::kAdditionalList};

// The item of `list` that reads `entry`, compared case-sensitively; -1 for none.
long ItemOf(wxWindow& dialog, C listId, const std::string& entry) {
    // Case decides between the systems here: the hole list holds H7, the shaft list h7.
    auto& list = ControlOf<wxListCtrl>(dialog, listId);
    for (long item = 0; item < list.GetItemCount(); ++item) {
        if (list.GetItemText(item).utf8_str().data() == entry)
            return item;
    }
    return -1;
}

bool Holds(wxWindow& dialog, C listId, const std::string& entry) {
    return ItemOf(dialog, listId, entry) != -1;
}

// The selected entry of each list ("" for none).
std::vector<std::string> Selections(wxWindow& dialog) {
    std::vector<std::string> selected;
    for (C id : kListIds) {
        auto& list = ControlOf<wxListCtrl>(dialog, id);
        // The search begins after the given item, so -1 makes it start at the first one.
        const long item = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        selected.push_back(item == -1 ? "" : list.GetItemText(item).utf8_str().data());
    }
    return selected;
}

bool ShaftSystem(wxWindow& dialog) {
    return ControlOf<wxRadioButton>(dialog, C::kShaftRadio).GetValue();
}

void SelectEntry(wxWindow& dialog, C listId, const std::string& entry) {
    auto& list = ControlOf<wxListCtrl>(dialog, listId);
    const long item = ItemOf(dialog, listId, entry);
    // A failed ASSERT leaves this helper alone; the calling step carries on with its next line.
    ASSERT_NE(item, -1) << entry;
    // Changing the state makes the list report a selection, which is how the dialog learns of the
    // entry as it would from a click.
    list.SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

class QualityDlgTest : public ::testing::Test {
protected:
    QualityDlgTest() {
        // The copy has to be taken before Load overwrites the global settings.
        saved_ = TuneSettings();
        // With no file at this path, a user's own settings cannot influence the tests, whose
        // expected texts count on three decimals.
        TuneSettings().Load("/nonexistent/DimChain.cfg");
        // H7 has two nominals with different upper deviations, so a test can tell whether a
        // changed nominal led to a new lookup.
        host.Define("H7", 25, 0.021, 0.0);
        host.Define("H7", 60, 0.030, 0.0);
        host.Define("js6", 25, 0.008, -0.008);
        host.Define("h6", 25, -0.0, -0.013);
        host.Define("E8", 25, 0.073, 0.040);
        host.Define("X5", 10, 0.0, -0.0004);
    }
    ~QualityDlgTest() override { TuneSettings() = saved_; }

    // Blocks until the step has closed the dialog, so a step may capture the test's locals by
    // reference. The check afterwards fails if a queued answer, such as one for an expected
    // message box, was never used.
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
    C focusedList;  // kStatic: none of the lists
};

// The parameter comes in through WithParamInterface because the base fixture is already a Test.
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
        if (search.focusedList != C::kStatic) {
            EXPECT_EQ(wxWindow::FindFocus(), WindowOf(dialog, search.focusedList));
        }
        // Searching must not alter the field, even when no list contains it.
        EXPECT_EQ(TextOf(dialog, C::kFieldEdit), search.field);
        PressOk(dialog);
    });
    EXPECT_EQ(dialog.fieldText, search.field);
}

// The rows cover a hit in the preferred list of either system, a hit in the main list, and two
// misses. Of the misses, the empty field stays on the hole system and X5 ends on the shaft system.
INSTANTIATE_TEST_SUITE_P(
    Fields, QualityDlgSearchTest,
    ::testing::Values(SearchCase{"H7", false, {"H7", "", ""}, C::kPreferredList},
                      SearchCase{"js6", true, {"js6", "", ""}, C::kPreferredList},
                      SearchCase{"E8", false, {"", "E8", ""}, C::kMainList},
                      SearchCase{"", false, {"", "", ""}, C::kStatic},
                      SearchCase{"X5", true, {"", "", ""}, C::kStatic}));

// Without a field there is nothing to look up. The texts come back exactly as given, "0.5" and not
// "0.500", which shows that they were not reformatted either.
TEST_F(QualityDlgTest, EmptyFieldLeavesTheCallersDeviations) {
    dialog.upperText = "0.5";
    dialog.lowerText = "-0.25";
    Run([](wxDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, C::kUpperEdit), "0.5");
        EXPECT_EQ(TextOf(dialog, C::kLowerEdit), "-0.25");
        PressOk(dialog);
    });
    EXPECT_EQ(dialog.upperText, "0.5");
    EXPECT_EQ(dialog.lowerText, "-0.25");
}

TEST_F(QualityDlgTest, DeviationsFollowTheNominal) {
    dialog.fieldText = "H7";
    dialog.nominalText = "25";
    Run([](wxDialog& dialog) {
        // The first lookup happens on opening, before the step touches a control.
        EXPECT_EQ(TextOf(dialog, C::kUpperEdit), "0.021");
        EXPECT_EQ(TextOf(dialog, C::kLowerEdit), "0.000");
        SetText(dialog, C::kNominalEdit, "60");
        EXPECT_EQ(TextOf(dialog, C::kUpperEdit), "0.030");
        PressOk(dialog);
    });
    EXPECT_EQ(dialog.nominalText, "60");
    EXPECT_EQ(dialog.upperText, "0.030");
}

TEST_F(QualityDlgTest, ChoosingAnEntryLooksItUp) {
    dialog.nominalText = "25";
    Run([](wxDialog& dialog) {
        // The system has to be switched first: SelectEntry searches the list as it is filled now,
        // and js6 belongs to the shaft system.
        Click(dialog, C::kShaftRadio);
        SelectEntry(dialog, C::kPreferredList, "js6");
        EXPECT_EQ(TextOf(dialog, C::kFieldEdit), "js6");
        EXPECT_EQ(TextOf(dialog, C::kUpperEdit), "0.008");
        EXPECT_EQ(TextOf(dialog, C::kLowerEdit), "-0.008");
        SelectEntry(dialog, C::kPreferredList, "h6");
        EXPECT_EQ(TextOf(dialog, C::kUpperEdit), "0.000");  // the host's -0.0 shows without a sign
        EXPECT_EQ(TextOf(dialog, C::kLowerEdit), "-0.013");
        PressOk(dialog);
    });
    EXPECT_EQ(dialog.fieldText, "h6");
}

TEST_F(QualityDlgTest, UnknownFieldShowsZeros) {
    dialog.fieldText = "H7";
    // H7 itself is known, but the host defines it at 25 and 60, so the lookup at 4000 finds
    // nothing.
    dialog.nominalText = "4000";
    Run([](wxDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, C::kUpperEdit), "0.000");
        EXPECT_EQ(TextOf(dialog, C::kLowerEdit), "0.000");
        PressCancel(dialog);
    });
}

TEST_F(QualityDlgTest, SwitchingTheSystemRefillsAndKeepsTheField) {
    dialog.fieldText = "H7";
    Run([](wxDialog& dialog) {
        Click(dialog, C::kShaftRadio);
        EXPECT_TRUE(ShaftSystem(dialog));
        EXPECT_TRUE(Holds(dialog, C::kPreferredList, "h7"));
        EXPECT_FALSE(Holds(dialog, C::kPreferredList, "H7"));
        // The main list has 67 entries for shafts and 57 for holes, so the count tells which
        // system filled it.
        EXPECT_EQ(ControlOf<wxListCtrl>(dialog, C::kMainList).GetItemCount(), 67);
        EXPECT_EQ(TextOf(dialog, C::kFieldEdit), "H7");
        // Alt+N leads back to the hole system through the accelerator table, so this checks the
        // shortcut as well as the refill.
        EXPECT_TRUE(testing::PressAlt(dialog, 'N'));
        EXPECT_FALSE(ShaftSystem(dialog));
        EXPECT_EQ(ControlOf<wxListCtrl>(dialog, C::kMainList).GetItemCount(), 57);
        PressOk(dialog);
    });
    EXPECT_EQ(dialog.fieldText, "H7");
}

TEST_F(QualityDlgTest, TypedDeviationsReplaceTheFieldInEditMode) {
    dialog.fieldText = "H7";
    dialog.nominalText = "25";
    // Edit mode makes the deviation edits writable; the test after this one checks that they are
    // read-only without it.
    dialog.editMode = 1;
    Run([](wxDialog& dialog) {
        EXPECT_TRUE(ControlOf<wxTextCtrl>(dialog, C::kUpperEdit).IsEditable());
        SetText(dialog, C::kUpperEdit, "0.05");
        // A typed deviation no longer belongs to the named field, so the name is cleared at once,
        // not when OK is pressed.
        EXPECT_EQ(TextOf(dialog, C::kFieldEdit), "");
        SetText(dialog, C::kLowerEdit, "-0.02");
        PressOk(dialog);
    });
    EXPECT_EQ(dialog.fieldText, "");
    EXPECT_EQ(dialog.upperText, "0.05");
    EXPECT_EQ(dialog.lowerText, "-0.02");
}

TEST_F(QualityDlgTest, DeviationsCannotBeTypedOutsideEditMode) {
    Run([](wxDialog& dialog) {
        EXPECT_FALSE(ControlOf<wxTextCtrl>(dialog, C::kUpperEdit).IsEditable());
        EXPECT_FALSE(ControlOf<wxTextCtrl>(dialog, C::kLowerEdit).IsEditable());
        EXPECT_FALSE(ControlOf<wxTextCtrl>(dialog, C::kFieldEdit).IsEditable());
        PressCancel(dialog);
    });
}

TEST_F(QualityDlgTest, NominalThatIsNoNumberBlocksOk) {
    dialog.fieldText = "H7";
    dialog.nominalText = "25";
    // It may be queued ahead of the dialog step that Run adds, because answers are matched by kind
    // and not by their overall order.
    script.AnswerMessage(wxID_OK);
    const bool confirmed = Run([](wxDialog& dialog) {
        SetText(dialog, C::kNominalEdit, "25mm");
        EXPECT_EQ(TextOf(dialog, C::kUpperEdit),
                  "0.021");  // no lookup for a text that is no number
        PressOk(dialog);
        // The refused OK leaves the dialog open, so the same step can correct the nominal and
        // confirm again.
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(wxWindow::FindFocus(), WindowOf(dialog, C::kNominalEdit));
        SetText(dialog, C::kNominalEdit, "60");
        PressOk(dialog);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(script.messages, std::vector<std::string>{"Введите число."});
    // 0.030 belongs to the corrected nominal 60; the value for 25 would be 0.021.
    EXPECT_EQ(dialog.upperText, "0.030");
}

TEST_F(QualityDlgTest, CancelTakesNothingOver) {
    dialog.fieldText = "H7";
    dialog.nominalText = "25";
    const bool confirmed = Run([](wxDialog& dialog) {
        SelectEntry(dialog, C::kPreferredList, "K7");
        PressCancel(dialog);
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(dialog.fieldText, "H7");
    // Still the text from before the dialog opened. Neither the lookup made on opening, 0.021 for
    // H7 at 25, nor the one for K7 was written back.
    EXPECT_EQ(dialog.upperText, "0");
}

TEST_F(QualityDlgTest, HostFailureShowsZeros) {
    // The exception must not get out of the dialog: the deviations read as zero and OK still
    // works.
    host.throwOnLookup = true;
    dialog.fieldText = "H7";
    dialog.nominalText = "25";
    Run([](wxDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, C::kUpperEdit), "0.000");
        PressOk(dialog);
    });
}

TEST_F(QualityDlgTest, HelpAsksForItsContext) {
    std::vector<int> contexts;
    ui::SetDialogHelpHandler([&contexts](int context) { contexts.push_back(context); });
    Run([](wxDialog& dialog) {
        Click(dialog, C::kHelpButton);
        PressCancel(dialog);
    });
    // The handler refers to the local vector, so it is removed before the vector goes out of
    // scope.
    ui::SetDialogHelpHandler(nullptr);
    EXPECT_EQ(contexts, std::vector<int>{5002});
}

}  // namespace
}  // namespace dimchain
