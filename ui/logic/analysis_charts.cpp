#include "ui/logic/analysis_charts.h"

#include <algorithm>
#include <cmath>

#include "common/c_number.h"
#include "res/analysis_strings.h"
#include "ui/logic/analysis_simulation_page.h"

namespace dimchain::ui {

BarChart LayOutShareBars(const std::vector<ContributionRow>& rows, int width, int height,
                         int rowHeight, int labelWidth) {
    BarChart chart;
    chart.labelWidth = labelWidth;
    if (rows.empty() || rowHeight <= 0) {
        return chart;
    }
    constexpr int kValueRoom = 60;  // for "100.00" right of the longest bar
    const int room = std::max(0, width - labelWidth - kValueRoom);
    const double largest = rows.front().fraction;
    const size_t fitting = static_cast<size_t>(std::max(0, height / rowHeight));
    // The last line says how many rows are left out when not all fit.
    const size_t shown = rows.size() <= fitting ? rows.size() : (fitting > 0 ? fitting - 1 : 0);
    for (size_t k = 0; k < shown; ++k) {
        ShareBar bar;
        bar.label = rows[k].name;
        bar.value = rows[k].share;
        const double part = largest > 0.0 ? rows[k].fraction / largest : 0.0;
        bar.box = {labelWidth, static_cast<int>(k) * rowHeight + 2,
                   static_cast<int>(std::lround(part * room)), rowHeight - 4};
        chart.bars.push_back(bar);
    }
    chart.leftOut = rows.size() - shown;
    if (chart.leftOut > 0) {
        chart.leftOutText = res::kOtherLinks + std::to_string(chart.leftOut);
    }
    return chart;
}

namespace {

LimitLine LimitAt(const analysis::SimulationResult& result, const ChartBox& plot, double value,
                  bool probabilistic, int decimals) {
    const double place = HistogramPlace(result, value);
    LimitLine line;
    line.inside = place >= 0.0 && place <= 1.0;
    line.x = plot.x + static_cast<int>(std::lround(std::clamp(place, 0.0, 1.0) * plot.width));
    line.probabilistic = probabilistic;
    line.label = FormatFixed(value, decimals);
    return line;
}

}  // namespace

Histogram LayOutHistogram(const analysis::SimulationResult& result, int width, int height,
                          int margin, int decimals) {
    Histogram chart;
    chart.plot = {margin, margin, std::max(0, width - 2 * margin),
                  std::max(0, height - 3 * margin)};
    if (result.counts.empty()) {
        return chart;
    }
    const int64_t tallest = *std::max_element(result.counts.begin(), result.counts.end());
    const size_t bins = result.counts.size();
    for (size_t bin = 0; bin < bins; ++bin) {
        const int left = chart.plot.x + static_cast<int>(chart.plot.width * bin / bins);
        const int right = chart.plot.x + static_cast<int>(chart.plot.width * (bin + 1) / bins);
        const double part = tallest > 0 ? double(result.counts[bin]) / double(tallest) : 0.0;
        const int barHeight = static_cast<int>(std::lround(part * chart.plot.height));
        chart.bars.push_back({left, chart.plot.y + chart.plot.height - barHeight,
                              std::max(1, right - left - 1), barHeight});
    }
    const ChartBox& plot = chart.plot;
    chart.limits = {LimitAt(result, plot, result.worstCase.lower, false, decimals),
                    LimitAt(result, plot, result.worstCase.upper, false, decimals),
                    LimitAt(result, plot, result.probabilistic.lower, true, decimals),
                    LimitAt(result, plot, result.probabilistic.upper, true, decimals)};
    return chart;
}

}  // namespace dimchain::ui
