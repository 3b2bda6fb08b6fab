// What the analysis window's two charts draw, in pixels of the area given: the bars of the
// links' shares and the histogram of the simulated closing link with its limits. The window
// only strokes and fills what these give.
#pragma once

#include <string>
#include <vector>

#include "analysis/simulation.h"
#include "ui/logic/analysis_contribution_page.h"

namespace dimchain::ui {

struct ChartBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ShareBar {
    std::string label;  // the link's name
    std::string value;  // its share in percent
    ChartBox box;       // the bar; its label goes left of it, its value right of it
};

struct BarChart {
    std::vector<ShareBar> bars;
    int labelWidth = 0;
    // The rows that did not fit, summed up in a last line.
    size_t leftOut = 0;
    std::string leftOutText;
};

// One bar per row, largest share first, the largest as long as the room beside the labels
// allows; as many rows as fit in `height`.
BarChart LayOutShareBars(const std::vector<ContributionRow>& rows, int width, int height,
                         int rowHeight, int labelWidth);

struct LimitLine {
    int x = 0;
    bool probabilistic = false;  // else worst case
    bool inside = true;          // false: beyond the range, drawn at its edge
    std::string label;
};

struct Histogram {
    std::vector<ChartBox> bars;  // one per bin, empty bins of no height
    std::vector<LimitLine> limits;
    ChartBox plot;  // the area of the bins, the axis under it
};

Histogram LayOutHistogram(const analysis::SimulationResult& result, int width, int height,
                          int margin, int decimals);

}  // namespace dimchain::ui
