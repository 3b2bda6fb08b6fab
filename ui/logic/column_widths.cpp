#include "ui/logic/column_widths.h"

#include <algorithm>
#include <cmath>

namespace dimchain::ui {

int ColumnWidth(int designWidth, double averageCharWidth, int headerWidth) {
    const double scale =
        averageCharWidth > 0 ? averageCharWidth * kCyrillicWidening / kDesignAverageCharWidth : 1.0;
    const int scaled = static_cast<int>(std::lround(designWidth * std::max(scale, 1.0)));
    return std::max(scaled, headerWidth);
}

}  // namespace dimchain::ui
