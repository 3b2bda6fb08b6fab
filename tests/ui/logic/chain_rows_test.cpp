#include "ui/logic/chain_rows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "common/tune_settings.h"
#include "engine/chain_calc.h"
#include "tests/ui/logic/command_fixture.h"

namespace dimchain::testing {
namespace {

using ::testing::ElementsAre;

CTuneSettings DefaultSettings() {
    CTuneSettings settings;
    settings.Load("/nonexistent-directory/DimChain.cfg");
    return settings;
}

CChainLink Link(double nominal, const char* quality, double up, double low, int sign, int valid) {
    CChainLink link;
    link.name = "A1";
    link.nominal = nominal;
    link.quality = quality;
    link.upperDev = up;
    link.lowerDev = low;
    link.tolerance = up - low;
    link.sign = sign;
    link.valid = valid;
    return link;
}

TEST(RowCells, ShowValuesSignsAndTheMarksOfLinksWithoutValues) {
    const CTuneSettings settings = DefaultSettings();
    EXPECT_THAT(ui::RowCells(Link(20, "H7", 0.021, 0, 1, 1), settings),
                ElementsAre("A1", "20.000", "H7", "0.021", "0.000", "0.021", "+"));
    // A measured length without an explicit nominal shows its absolute value.
    EXPECT_THAT(ui::RowCells(Link(-25, "", 0.1, -0.05, -1, 1), settings),
                ElementsAre("A1", "25.000", "", "0.100", "-0.050", "0.150", "-"));
    EXPECT_THAT(ui::RowCells(Link(15, "", 0.02, -0.02, 0, 1), settings).back(), "?");
    EXPECT_THAT(ui::RowCells(Link(15, "h6", 0.02, -0.02, 1, 0), settings),
                ElementsAre("A1", "*", "*", "*", "*", "*", "?"));
    CTuneSettings fine = settings;
    fine._csRound = 5;
    fine.UpdateDerived();
    EXPECT_EQ(ui::RowCells(Link(20, "H7", 0.021, 0, 1, 1), fine)[3], "0.02100");
}

TEST(SortClicks, FirstClickDescendsTheNextAscends) {
    ui::SortState sort;
    const std::vector<std::pair<int, int>> clicks = {{0, -1}, {0, +1}, {0, -1}, {3, +1},
                                                     {3, -1}, {1, +1}, {1, -1}, {1, +1}};
    for (const auto& [column, direction] : clicks) {
        sort.Click(column);
        EXPECT_EQ(sort.column, column);
        EXPECT_EQ(sort.direction, direction) << "after a click on column " << column;
    }
}

class ChainRowsTest : public CommandTest {
protected:
    std::vector<std::string> NamesSortedBy(int column, int direction) {
        std::vector<ui::ChainRow> rows = ui::BuildChainRows(calc, TuneSettings());
        ui::SortChainRows(rows, calc, ui::SortState{column, direction});
        std::vector<std::string> names;
        for (const ui::ChainRow& row : rows) {
            names.push_back(row.cells[0]);
        }
        return names;
    }
    void Rename(int objectRef, const std::string& name) {
        calc.links.Find(KeyOf(objectRef))->name = name;
    }
};

TEST_F(ChainRowsTest, RowsFollowStoreOrderAndMarkTheClosingLink) {
    PickShaft();
    const std::vector<ui::ChainRow> rows = ui::BuildChainRows(calc, TuneSettings());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.size(), calc.links.Keys().size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].key, calc.links.Keys()[i]);
        EXPECT_EQ(rows[i].closing, rows[i].key == calc.closingKey);
        if (rows[i].closing) {
            // Before the first calculation the closing link has no values.
            EXPECT_THAT(rows[i].cells, ElementsAre(::testing::_, "*", "*", "*", "*", "*", "?"));
        } else {
            EXPECT_EQ(rows[i].cells[6], "?");
        }
    }
    commands.Recalc();
    for (const ui::ChainRow& row : ui::BuildChainRows(calc, TuneSettings())) {
        EXPECT_NE(row.cells[6], "?") << row.cells[0];
        if (row.closing) {
            EXPECT_EQ(row.cells[1], "60.000");
            EXPECT_EQ(row.cells[3], "0.141");
            EXPECT_EQ(row.cells[4], "-0.070");
        }
    }
}

TEST_F(ChainRowsTest, NamesSortByTheirWindows1251Bytes) {
    PickShaft();
    Rename(shaft.step20, "A2");
    Rename(shaft.step25, "A10");
    Rename(shaft.step15, "ё");  // 0xB8, below я (0xFF); in UTF-8 it would sort after я
    Rename(shaft.overall, "я");
    EXPECT_THAT(NamesSortedBy(0, -1), ElementsAre("A10", "A2", "ё", "я"));
    EXPECT_THAT(NamesSortedBy(0, +1), ElementsAre("я", "ё", "A2", "A10"));
}

TEST_F(ChainRowsTest, RowsWithoutValuesLeadDescendingNominalsAndTrailAscending) {
    PickShaft();
    Rename(shaft.step20, "s20");
    Rename(shaft.step25, "s25");
    Rename(shaft.step15, "s15");
    Rename(shaft.overall, "closing");
    EXPECT_THAT(NamesSortedBy(1, +1), ElementsAre("closing", "s25", "s20", "s15"));
    EXPECT_THAT(NamesSortedBy(1, -1), ElementsAre("s15", "s20", "s25", "closing"));
    // Tolerances do not look at the marks: 0.021, 0.04, 0.15 and the closing link's default
    // field H14 at 60 (0.74).
    EXPECT_THAT(NamesSortedBy(5, -1), ElementsAre("s20", "s15", "s25", "closing"));
}

TEST_F(ChainRowsTest, SignsCompareEqualBeforeACalculation) {
    PickShaft();
    const std::vector<std::string> keys = calc.links.Keys();
    for (const std::string& a : keys) {
        for (const std::string& b : keys) {
            EXPECT_EQ(ui::CompareLinks(calc, a, b, ui::SortState{6, +1}), 0);
        }
    }
    std::vector<std::string> storeOrder;
    for (const std::string& key : keys) {
        storeOrder.push_back(calc.links.Find(key)->name);
    }
    EXPECT_EQ(NamesSortedBy(6, +1), storeOrder);
}

TEST_F(ChainRowsTest, EqualValuesCompareEqualSoTheOrderIsStrict) {
    PickShaft();
    Rename(shaft.step20, "same");
    Rename(shaft.step25, "same");
    const std::string a = KeyOf(shaft.step20);
    const std::string b = KeyOf(shaft.step25);
    for (int direction : {+1, -1}) {
        EXPECT_EQ(ui::CompareLinks(calc, a, b, ui::SortState{0, direction}), 0);
        EXPECT_EQ(ui::CompareLinks(calc, a, a, ui::SortState{3, direction}), 0);
    }
}

TEST_F(ChainRowsTest, FieldsSortByTheirWindows1251Bytes) {
    PickShaft();
    Rename(shaft.step20, "s20");
    Rename(shaft.step25, "s25");
    Rename(shaft.step15, "s15");
    Rename(shaft.overall, "closing");
    // я is 0xFF and ё 0xB8 in Windows-1251; in UTF-8 ё would sort after я. The closing link
    // has the default field H14, the first step H7.
    calc.links.Find(KeyOf(shaft.step25))->quality = "ё";
    calc.links.Find(KeyOf(shaft.step15))->quality = "я";
    EXPECT_THAT(NamesSortedBy(2, +1), ElementsAre("s15", "s25", "s20", "closing"));
    EXPECT_THAT(NamesSortedBy(2, -1), ElementsAre("closing", "s20", "s25", "s15"));
}

// Every column in both directions, before and after a calculation: the rows come out in the
// order the comparison of two links gives, equal rows in store order.
TEST_F(ChainRowsTest, SortedRowsFollowTheComparisonOfTheirLinks) {
    PickShaft();
    Rename(shaft.step20, "same");
    Rename(shaft.step25, "same");
    Rename(shaft.step15, "ё");
    calc.links.Find(KeyOf(shaft.step15))->quality = "h6";
    const std::vector<std::string> storeOrder = calc.links.Keys();
    auto storePosition = [&](const std::string& key) {
        return std::find(storeOrder.begin(), storeOrder.end(), key) - storeOrder.begin();
    };
    for (bool calculated : {false, true}) {
        if (calculated) {
            commands.Recalc();
        }
        for (int column = 0; column < ui::kChainColumnCount; ++column) {
            for (int direction : {+1, -1}) {
                const ui::SortState sort{column, direction};
                std::vector<ui::ChainRow> rows = ui::BuildChainRows(calc, TuneSettings());
                ui::SortChainRows(rows, calc, sort);
                ASSERT_EQ(rows.size(), storeOrder.size());
                for (size_t i = 1; i < rows.size(); ++i) {
                    const int order = ui::CompareLinks(calc, rows[i - 1].key, rows[i].key, sort);
                    EXPECT_LE(order, 0) << "column " << column << ", direction " << direction
                                        << ", calculated " << calculated << ", row " << i;
                    if (order == 0) {
                        EXPECT_LT(storePosition(rows[i - 1].key), storePosition(rows[i].key))
                            << "column " << column << ", direction " << direction << ", row " << i;
                    }
                }
            }
        }
    }
}

// Links added one at a time, each row put in at the place found for it, come out in the order a
// full refill gives, for every column and direction. Names, fields and values repeat, so that
// many rows compare equal and their store order (bucket by bucket, the newest first in its
// bucket) decides; some links have no values, and one is the closing link.
TEST(NewRowPlace, RowsPutInOneByOneMatchAFullRefill) {
    const CTuneSettings settings = DefaultSettings();
    const char* names[] = {"same", "A2", "same", "ё", "A10", "я", "same", "B"};
    const char* fields[] = {"H7", "", "h6", "ё", "H7", ""};
    const double nominals[] = {20, 25, 20, -15, 40, 25, 20};
    for (int column = 0; column < ui::kChainColumnCount; ++column) {
        for (int direction : {+1, -1}) {
            const ui::SortState sort{column, direction};
            CChainCalc calc;
            std::vector<ui::ChainRow> shown;
            for (int i = 0; i < 60; ++i) {
                // Keys of the library's own shape would do; short ones spread over the buckets
                // just as well and are easier to read in a failure.
                const std::string key = "k" + std::to_string(i * 7 % 61);
                CChainLink& link = calc.links.FindOrCreate(key);
                link = Link(nominals[i % 7], fields[i % 6], 0.01 * (i % 4), -0.01 * (i % 3), 0,
                            i % 5 == 4 ? 0 : 1);
                link.name = names[i % 8];
                if (i == 3) {
                    calc.closingKey = key;
                }
                const size_t place = ui::PlaceOfNewRow(shown, calc, key, sort);
                ASSERT_LE(place, shown.size());
                shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(place),
                             ui::BuildChainRow(calc, key, settings));

                std::vector<ui::ChainRow> refilled = ui::BuildChainRows(calc, settings);
                ui::SortChainRows(refilled, calc, sort);
                ASSERT_EQ(shown.size(), refilled.size());
                for (size_t row = 0; row < shown.size(); ++row) {
                    ASSERT_EQ(shown[row].key, refilled[row].key)
                        << "column " << column << ", direction " << direction << ", after " << i + 1
                        << " links, row " << row;
                    ASSERT_EQ(shown[row].cells, refilled[row].cells) << shown[row].key;
                    ASSERT_EQ(shown[row].closing, refilled[row].closing) << shown[row].key;
                }
            }
        }
    }
}

// Whether a pick did no more than add its link's row: anything that changes other rows, or a
// row the pick renewed rather than added, asks for a full refill.
TEST(PickOnlyAddedRow, OnlyANewLinkAmongUnchangedRowsIsAddedAlone) {
    struct Case {
        const char* what;
        bool made;
        int calculatedBefore;
        int calculatedAfter;
        const char* closingBefore;
        const char* closingAfter;
        const char* pickedKey;
        bool keyShown;
        size_t shownCount;
        bool onlyAdded;
    };
    // The calculation holds the links "a", "b" and "new"; "a" is its closing link unless a case
    // says otherwise.
    const Case cases[] = {
        {"a new link", true, 0, 0, "a", "a", "new", false, 2, true},
        {"a new link, no closing link", true, 0, 0, "", "", "new", false, 2, true},
        {"no rows made yet", false, 0, 0, "a", "a", "new", false, 2, false},
        {"a renewed link", true, 0, 0, "a", "a", "new", true, 3, false},
        {"the link did not stay (across the chain)", true, 0, 0, "a", "a", "gone", false, 3, false},
        {"no link made (a failure)", true, 0, 0, "a", "a", "", false, 2, false},
        {"shown before a calculation's results", true, 1, 0, "a", "a", "new", false, 2, false},
        {"calculated after the pick", true, 0, 1, "a", "a", "new", false, 2, false},
        {"the new link is the closing one", true, 0, 0, "a", "new", "new", false, 2, false},
        {"rows missing beside the new one", true, 0, 0, "a", "a", "new", false, 1, false},
    };
    for (const Case& c : cases) {
        CChainCalc calc;
        for (const char* key : {"a", "b", "new"}) {
            calc.links.FindOrCreate(key);
        }
        calc.calculated = c.calculatedBefore;
        calc.closingKey = c.closingBefore;
        ui::RowsBasis basis = ui::BasisOf(calc);
        basis.made = c.made;
        calc.calculated = c.calculatedAfter;
        calc.closingKey = c.closingAfter;
        EXPECT_EQ(ui::PickOnlyAddedRow(basis, calc, c.pickedKey, c.keyShown, c.shownCount),
                  c.onlyAdded)
            << c.what;
    }
}

}  // namespace
}  // namespace dimchain::testing
