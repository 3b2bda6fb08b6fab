#include "ui/logic/chain_rows.h"

#include <algorithm>
#include <cmath>

#include "engine/chain_calc.h"
#include "common/text_codec.h"
#include "common/tune_settings.h"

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

int CompareTexts(const std::string& a, const std::string& b) {
    // std::string compares its chars as unsigned bytes (char_traits<char>::compare).
    return ThreeWay(Utf8ToCp1251(a), Utf8ToCp1251(b));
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
    for (const std::string& key : calc.links.Keys()) {
        CChainLink view = *calc.links.Find(key);
        calc.GetLinkView(key, view);
        ChainRow row;
        row.key = key;
        row.cells = RowCells(view, settings);
        row.closing = !calc.closingKey.empty() && key == calc.closingKey;
        rows.push_back(std::move(row));
    }
    return rows;
}

void SortState::Click(int clickedColumn) {
    direction = clickedColumn == column && direction > 0 ? -1 : +1;
    column = clickedColumn;
}

int CompareLinks(const CChainCalc& calc, const std::string& keyA, const std::string& keyB,
                 const SortState& sort) {
    CChainLink a;
    CChainLink b;
    if (const CChainLink* stored = calc.links.Find(keyA)) {
        a = *stored;
    }
    if (const CChainLink* stored = calc.links.Find(keyB)) {
        b = *stored;
    }
    calc.GetLinkView(keyA, a);
    calc.GetLinkView(keyB, b);
    const int d = sort.direction;
    switch (sort.column) {
        case 0:
            return Directed(CompareTexts(a.name, b.name), d);
        case 1:
            return CompareNominals(a, b, d);
        case 2:
            return Directed(CompareTexts(a.quality, b.quality), d);
        case 3:
            return Directed(ThreeWay(a.upperDev, b.upperDev), d);
        case 4:
            return Directed(ThreeWay(a.lowerDev, b.lowerDev), d);
        case 5:
            return Directed(ThreeWay(a.tolerance, b.tolerance), d);
        case 6:
            // Signs mean nothing before a calculation.
            return calc.calculated != 0 ? Directed(ThreeWay(a.sign, b.sign), d) : 0;
        default:
            return 0;
    }
}

void SortChainRows(std::vector<ChainRow>& rows, const CChainCalc& calc, const SortState& sort) {
    std::stable_sort(rows.begin(), rows.end(), [&](const ChainRow& a, const ChainRow& b) {
        return CompareLinks(calc, a.key, b.key, sort) < 0;
    });
}

}  // namespace dimchain::ui
