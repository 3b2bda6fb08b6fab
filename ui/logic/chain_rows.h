// What the chain list shows: its columns, one row per link in store order, and the order the
// user chooses by clicking a column header.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace dimchain {

class CChainCalc;
class CChainLink;
class CTuneSettings;

namespace ui {

inline constexpr int kChainColumnCount = 7;

struct ChainColumn {
    const char* header;
    int width;  // pixels
};
inline constexpr std::array<ChainColumn, kChainColumnCount> kChainColumns = {{
    {"Наименование", 100},
    {"Ном.Значение", 90},
    {"Квалитет", 80},
    {"ES(es)", 50},
    {"EI(ei)", 50},
    {"Допуск", 70},
    {"+/-", 30},
}};

struct ChainRow {
    std::string key;
    std::array<std::string, kChainColumnCount> cells;
    bool closing = false;  // drawn in red
};

// The rows of every link in store order, from the links' views; numbers use the settings' format.
std::vector<ChainRow> BuildChainRows(const CChainCalc& calc, const CTuneSettings& settings);
// The row of the link under `key`.
ChainRow BuildChainRow(const CChainCalc& calc, const std::string& key,
                       const CTuneSettings& settings);
// The texts of one row.
std::array<std::string, kChainColumnCount> RowCells(const CChainLink& view,
                                                    const CTuneSettings& settings);

// The column the rows are sorted by and the direction: +1 puts larger values and later names
// first (descending), -1 the smaller ones (ascending).
struct SortState {
    int column = 0;
    int direction = +1;

    // A click on a header: the same column again turns the direction, another starts descending.
    void Click(int clickedColumn);
    bool Ascending() const { return direction < 0; }
};

// Negative when the link under keyA goes above the one under keyB, positive when below, 0 when
// their order does not matter. Names and fields compare by their Windows-1251 bytes. Equal values
// compare as 0 so that the order is a strict weak one and a sort keeps equal rows in store order.
int CompareLinks(const CChainCalc& calc, const std::string& keyA, const std::string& keyB,
                 const SortState& sort);

// Sorts the rows stably with CompareLinks.
void SortChainRows(std::vector<ChainRow>& rows, const CChainCalc& calc, const SortState& sort);

// Where the row of the link under `newKey` goes among `rows`, the other links' rows sorted by
// `sort`, so that the rows come out as BuildChainRows and SortChainRows would order them. The
// link must be the one the calculation's table took in last: it stands at the front of its
// bucket, so among rows that compare equal to it, it follows those of earlier buckets only.
// A binary search: a pick need not cost a sort of the whole chain.
size_t PlaceOfNewRow(const std::vector<ChainRow>& rows, const CChainCalc& calc,
                     const std::string& newKey, const SortState& sort);

// What every row shows besides its own link: the calculated values and which link is the
// closing one, as they stood when the rows were made.
struct RowsBasis {
    bool made = false;
    int calculated = 0;
    std::string closingKey;
};
RowsBasis BasisOf(const CChainCalc& calc);

// True when a pick that made or renewed the link under `key` did no more than add that link to
// the `shownCount` rows made on `basis` (`keyShown`: it has a row among them already). A pick
// changes its own link only; but a calculation before or after it, or a new closing link,
// changes rows of other links too.
bool PickOnlyAddedRow(const RowsBasis& basis, const CChainCalc& calc, const std::string& key,
                      bool keyShown, size_t shownCount);

}  // namespace ui
}  // namespace dimchain
