// The chain list's column widths on this platform. The table's widths are pixels for the
// Windows system font at 96 DPI, whose letters average 6 pixels; the fonts here are wider,
// Cyrillic letters more so, and a header cut short ("Наименовани") hides what the column holds.
#pragma once

namespace dimchain::ui {

// The average letter width, in pixels, the table's widths were made for.
inline constexpr double kDesignAverageCharWidth = 6.0;
// Cyrillic letters are this much wider than the Latin average that measures a font (the
// dialogs widen their units by the same factor).
inline constexpr double kCyrillicWidening = 1.2;

// The width of a column designed `designWidth` pixels wide, for a font whose Latin letters
// average `averageCharWidth` pixels; never narrower than `headerWidth`, what its header needs
// to show whole with the sort mark beside it.
int ColumnWidth(int designWidth, double averageCharWidth, int headerWidth);

}  // namespace dimchain::ui
