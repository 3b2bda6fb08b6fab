// Finding a text in the report as the Find dialog asks for it, and the tab stops that make the
// report's columns line up. Toolkit-free, so that both are tested without a display.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace dimchain::report {

struct FindOptions {
    bool down = true;
    bool wholeWord = false;
    bool matchCase = false;
};

struct TextRange {
    size_t start = 0;
    size_t length = 0;
};

// The next occurrence of `needle` in `text` from the selection [selectionStart, selectionEnd):
// downwards the first one starting at or after the selection's end, upwards the last one
// starting before the selection's start. When there is none that way, the search goes on from
// the other end of the text, as an editor does. A whole word has no letter, digit or underscore
// right before or after it. Nothing is found for an empty needle.
std::optional<TextRange> FindText(const std::u32string& text, const std::u32string& needle,
                                  size_t selectionStart, size_t selectionEnd,
                                  const FindOptions& options);

// Tab stops, in tenths of a millimetre, every `tabColumns` character cells of `cellWidthPixels`
// on a display of `pixelsPerInch`, for the first `count` stops: a fixed-pitch text then lines up
// as in an editor with tabs of that many columns.
std::vector<int> ColumnTabStops(double cellWidthPixels, double pixelsPerInch, int tabColumns,
                                int count);

}  // namespace dimchain::report
