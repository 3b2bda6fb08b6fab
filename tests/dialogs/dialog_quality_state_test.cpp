/*
 * Drives the state behind the quality dialog without opening a window. Texts are put into a
 * QualityDialogState, one operation is called, and the texts and the system it leaves are
 * compared. Deviations come from a lookup passed in by the test, so the test also sees when no
 * lookup takes place. Rounding follows the settings record handed over with the call.
 */
#include "ui/logic/dialog_quality_state.h"

#include <gtest/gtest.h>

#include "common/tune_settings.h"

namespace dimchain::ui {
namespace {

// UpdateDerived comes after the assignment so that whatever is derived from _csRound matches the
// new number of decimals.
CTuneSettings Settings(int decimals) {
    CTuneSettings settings;
    settings._csRound = decimals;
    settings.UpdateDerived();
    return settings;
}

TEST(DialogQualityStateTest, ZeroShowsWithoutSign) {
    // The sign is judged after rounding: at three decimals -0.0004 becomes zero and loses its
    // minus, while -0.0005001 rounds to -0.001 and keeps it.
    const std::tuple<double, int, const char*> cases[] = {
        {-0.0, 3, "0.000"},  {-0.0004, 3, "0.000"}, {-0.0005001, 3, "-0.001"},
        {0.021, 3, "0.021"}, {-0.013, 2, "-0.01"},  {-0.0, 5, "0.00000"}};
    for (const auto& [value, decimals, text] : cases) {
        EXPECT_EQ(FormatDeviationText(Settings(decimals), value), text) << value;
    }
}

struct OpeningCase {
    const char* field;
    FieldSystem system;
    bool found;
};

TEST(DialogQualityStateTest, SearchOnOpeningSwitchesOnlyForAnUnknownField) {
    // Being found and switching are separate results: js6 and X5 both end on the shaft system,
    // though X5 is in no list. An empty field is not found either, yet stays on the hole system.
    const OpeningCase cases[] = {{"H7", FieldSystem::kHole, true},
                                 {"js6", FieldSystem::kShaft, true},
                                 {"X5", FieldSystem::kShaft, false},
                                 {"", FieldSystem::kHole, false}};
    for (const OpeningCase& c : cases) {
        QualityDialogState state;
        state.fieldText = c.field;
        EXPECT_EQ(state.SearchOnOpening().has_value(), c.found) << c.field;
        EXPECT_EQ(state.system, c.system) << c.field;
        EXPECT_EQ(state.fieldText, c.field);
    }
}

TEST(DialogQualityStateTest, RecomputeLooksUpAtTheTypedNominal) {
    QualityDialogState state;
    state.fieldText = "H7";
    state.nominalText = " 60 ";
    // Records the calls, so that the size check at the end proves that the refused inputs never
    // got as far as a lookup.
    std::vector<std::pair<std::string, double>> asked;
    const DeviationLookup lookup = [&asked](const std::string& field, double nominal, double& upper,
                                            double& lower) {
        asked.emplace_back(field, nominal);
        upper = 0.03;
        // A negative zero from the lookup has to come out as "0.000".
        lower = -0.0;
    };
    ASSERT_TRUE(state.RecomputeDeviations(lookup, Settings(3)));
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, double>>{{"H7", 60.0}}));
    EXPECT_EQ(state.upperText, "0.030");
    EXPECT_EQ(state.lowerText, "0.000");

    state.nominalText = "6O";  // a letter O: not a number
    EXPECT_FALSE(state.RecomputeDeviations(lookup, Settings(3)));
    EXPECT_EQ(state.FirstNonNumber(), QualityEdit::kNominal);
    state.nominalText = "60";
    state.fieldText.clear();
    EXPECT_FALSE(state.RecomputeDeviations(lookup, Settings(3)));
    EXPECT_EQ(asked.size(), 1u);
}

TEST(DialogQualityStateTest, TakeEntryReadsTheSortedListOfTheSystem) {
    QualityDialogState state;
    state.system = FieldSystem::kShaft;
    state.TakeEntry(kPreferredList, 0);
    // The expected entry is read from the sorted lists themselves, so the test does not depend on
    // which field sorts first.
    EXPECT_EQ(state.fieldText, SortedFieldLists(FieldSystem::kShaft)[kPreferredList][0]);
    state.TakeEntry(kPreferredList, 99);  // no such entry: the field stays
    EXPECT_EQ(state.fieldText, SortedFieldLists(FieldSystem::kShaft)[kPreferredList][0]);
}

}  // namespace
}  // namespace dimchain::ui
