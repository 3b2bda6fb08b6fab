#include "ui/logic/chain_rows.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/text_codec.h"
#include "common/tune_settings.h"
#include "engine/chain_calc.h"
#include "engine/keyed_table.h"

namespace dimchain::ui {
namespace {

const char* SignText(const CChainLink& view) {
    if (view.valid == 0 || view.sign == 0) {
        return "?";
    }
    return view.sign > 0 ? "+" : "-";
}

// -1, 0 or 1 as a is below, equal to or above b.
template <class T>
int ThreeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// With d = +1 the larger value goes first.
int Directed(int threeWay, int direction) {
    return -threeWay * direction;
}

int CompareNominals(const CChainLink& a, const CChainLink& b, int d) {
    if (a.valid == 0 || b.valid == 0) {
        // Rows without values come first when descending.
        return Directed(ThreeWay(a.valid == 0, b.valid == 0), d);
    }
    return Directed(ThreeWay(std::fabs(a.nominal), std::fabs(b.nominal)), d);
}

}  // namespace

std::array<std::string, kChainColumnCount> RowCells(const CChainLink& view,
                                                    const CTuneSettings& settings) {
    std::array<std::string, kChainColumnCount> cells;
    cells[0] = view.name;
    if (view.valid == 0) {
        for (int column = 1; column <= 5; ++column) {
            cells[column] = "*";
        }
    } else {
        cells[1] = settings.Format(std::fabs(view.nominal));
        cells[2] = view.quality;
        cells[3] = settings.Format(view.upperDev);
        cells[4] = settings.Format(view.lowerDev);
        cells[5] = settings.Format(view.tolerance);
    }
    cells[6] = SignText(view);
    return cells;
}

std::vector<ChainRow> BuildChainRows(const CChainCalc& calc, const CTuneSettings& settings) {
    std::vector<ChainRow> rows;
    rows.reserve(calc.links.Size());
    for (const std::string& key : calc.links.Keys()) {
        rows.push_back(BuildChainRow(calc, key, settings));
    }
    return rows;
}

ChainRow BuildChainRow(const CChainCalc& calc, const std::string& key,
                       const CTuneSettings& settings) {
    CChainLink view;
    if (const CChainLink* stored = calc.links.Find(key)) {
        view = *stored;
    }
    calc.GetLinkView(key, view);
    ChainRow row;
    row.key = key;
    row.cells = RowCells(view, settings);
    row.closing = !calc.closingKey.empty() && key == calc.closingKey;
    return row;
}

void SortState::Click(int clickedColumn) {
    direction = clickedColumn == column && direction > 0 ? -1 : +1;
    column = clickedColumn;
}

namespace {

// A link as the sort compares it: its view, and for the text columns its text in the bytes the
// comparison orders by, converted once rather than at every comparison.
struct SortKey {
    CChainLink view;
    std::string text;
};

SortKey SortKeyOf(const CChainCalc& calc, const std::string& key, int column) {
    SortKey sortKey;
    if (const CChainLink* stored = calc.links.Find(key)) {
        sortKey.view = *stored;
    }
    calc.GetLinkView(key, sortKey.view);
    if (column == 0) {
        sortKey.text = Utf8ToCp1251(sortKey.view.name);
    } else if (column == 2) {
        sortKey.text = Utf8ToCp1251(sortKey.view.quality);
    }
    return sortKey;
}

int CompareKeys(const SortKey& a, const SortKey& b, const SortState& sort, bool calculated) {
    const int d = sort.direction;
    switch (sort.column) {
        case 0:
        case 2:
            // std::string compares its chars as unsigned bytes (char_traits<char>::compare).
            return Directed(ThreeWay(a.text, b.text), d);
        case 1:
            return CompareNominals(a.view, b.view, d);
        case 3:
            return Directed(ThreeWay(a.view.upperDev, b.view.upperDev), d);
        case 4:
            return Directed(ThreeWay(a.view.lowerDev, b.view.lowerDev), d);
        case 5:
            return Directed(ThreeWay(a.view.tolerance, b.view.tolerance), d);
        case 6:
            // Signs mean nothing before a calculation.
            return calculated ? Directed(ThreeWay(a.view.sign, b.view.sign), d) : 0;
        default:
            return 0;
    }
}

}  // namespace

int CompareLinks(const CChainCalc& calc, const std::string& keyA, const std::string& keyB,
                 const SortState& sort) {
    return CompareKeys(SortKeyOf(calc, keyA, sort.column), SortKeyOf(calc, keyB, sort.column), sort,
                       calc.calculated != 0);
}

void SortChainRows(std::vector<ChainRow>& rows, const CChainCalc& calc, const SortState& sort) {
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (const ChainRow& row : rows) {
        keys.push_back(SortKeyOf(calc, row.key, sort.column));
    }
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const bool calculated = calc.calculated != 0;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return CompareKeys(keys[a], keys[b], sort, calculated) < 0;
    });
    std::vector<ChainRow> sorted;
    sorted.reserve(rows.size());
    for (size_t i : order) {
        sorted.push_back(std::move(rows[i]));
    }
    rows = std::move(sorted);
}

size_t PlaceOfNewRow(const std::vector<ChainRow>& rows, const CChainCalc& calc,
                     const std::string& newKey, const SortState& sort) {
    using Table = KeyedTable<CChainLink>;
    const SortKey added = SortKeyOf(calc, newKey, sort.column);
    const size_t addedBucket = Table::Hash(newKey) % Table::kBucketCount;
    const bool calculated = calc.calculated != 0;
    const auto above = std::partition_point(rows.begin(), rows.end(), [&](const ChainRow& row) {
        const int order =
            CompareKeys(SortKeyOf(calc, row.key, sort.column), added, sort, calculated);
        return order < 0 ||
               (order == 0 && Table::Hash(row.key) % Table::kBucketCount < addedBucket);
    });
    return static_cast<size_t>(above - rows.begin());
}

RowsBasis BasisOf(const CChainCalc& calc) {
    return RowsBasis{true, calc.calculated, calc.closingKey};
}

bool PickOnlyAddedRow(const RowsBasis& basis, const CChainCalc& calc, const std::string& key,
                      bool keyShown, size_t shownCount) {
    return basis.made && !key.empty() && !keyShown && basis.calculated == 0 &&
           calc.calculated == 0 && basis.closingKey == calc.closingKey &&
           calc.links.Contains(key) && calc.links.Size() == shownCount + 1;
}

}  // namespace dimchain::ui
