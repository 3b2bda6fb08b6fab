// A dimension's text as the host presents it to libraries (text lines with flags, see
// dim_text_lines.h) and back: from the values of a DIMENSION entity (its text override and its
// style's tolerance settings) to lines, and from lines to a new text override.
//
// Lines keep the drawing's own bytes (MTEXT codes and %% specials such as %%c stay as they are),
// so that text the library does not change is written back unchanged. Deviations the library
// writes (flag kTextDeviationsAlt) are put into the text as a tolerance stack, and the dimension
// carries a mark outside its text (`libraryDeviations`, which the storage keeps as XDATA) that
// tells them apart from deviations found in a drawing. Texts written by earlier versions mark
// them with an empty group after the stack, which is still read.
#pragma once

#include <optional>
#include <string>

#include "nimbor/model/dim_text_lines.h"

namespace nimbor::model {

// What the caller read from a DIMENSION entity and its style (the style's values with the
// entity's DSTYLE overrides applied).
struct DimTextSource {
    std::optional<std::string> text;     // group 1; none when absent
    double measurement = 0.0;            // group 42, or computed from the geometry
    bool toleranceOn = false;            // DIMTOL (71)
    bool limitsOn = false;               // DIMLIM (72)
    double tolerancePlus = 0.0;          // DIMTP (47): the upper deviation
    double toleranceMinus = 0.0;         // DIMTM (48): the lower deviation is its negative
    int toleranceDecimals = 4;           // DIMTDEC (272)
    int decimals = 4;                    // DIMDEC (271)
    double linearScale = 1.0;            // DIMLFAC (144)
    char decimalSeparator = '.';         // DIMDSEP (278)
    bool suppressTrailingZeros = false;  // DIMZIN bit 8
    bool libraryDeviations = false;      // the mark of deviations the library wrote
};

struct DimTextWrite {
    // False when the lines cannot be written so that they read back the same (inconsistent flags
    // or line count, or texts that would run into each other); nothing should then change.
    bool ok = false;
    std::string text;  // the new group 1 value; empty: the measured value alone
    // The style's tolerance display (DIMTOL, DIMLIM) must be switched off for this dimension,
    // because the text now shows everything.
    bool toleranceOff = false;
    // The dimension must carry the mark of deviations the library wrote (and must not when
    // false).
    bool libraryDeviations = false;
    // What the dimension shows: the text with <> replaced by the measurement (for the MTEXT of the
    // dimension's block).
    std::string display;
};

DimTextLines TextToLines(const DimTextSource& source);

DimTextWrite LinesToText(const DimTextLines& lines, const DimTextSource& old);

// The measurement as the dimension shows it: scaled, rounded to `decimals`, with its separator.
std::string FormatMeasurement(const DimTextSource& source);

// `text` as shown: <> replaced by the measurement; an empty text is the measurement alone and a
// single blank shows nothing.
std::string DisplayText(const std::string& text, const DimTextSource& source);

}  // namespace nimbor::model
