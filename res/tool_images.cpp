#include "res/tool_images.h"

namespace dimchain::res {
namespace {

// Pieces shared by several pictures. Lines sit on half units so that they fall on whole pixels at
// 16 px.
#define SVG_OPEN \
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
#define SVG_CLOSE "</svg>"
#define SHEET(stroke)                                                 \
    "<path d='M2.5 1.5h7l3 3v10h-10z' fill='#ffffff' stroke='" stroke \
    "'/>"                                                             \
    "<path d='M9.5 1.5v3h3' fill='#e8e8e8' stroke='" stroke "'/>"
// A linear dimension: extension lines, the dimension line with two arrows and the text 12.
#define DIMENSION(colour)                                                             \
    "<g stroke='" colour                                                              \
    "' fill='none' stroke-width='1'>"                                                 \
    "<path d='M1.5 8v7.5M14.5 8v7.5M2 12.5h12'/>"                                     \
    "<path d='M7 3l1.5-1.3v6.3' stroke-width='1.2' stroke-linejoin='round'/>"         \
    "<path d='M10 3.2c0-2 3.4-2 3.4 0c0 1.6-3.4 2.4-3.4 4.8h3.6' stroke-width='1.2' " \
    "stroke-linejoin='round'/>"                                                       \
    "</g>"                                                                            \
    "<path d='M2 12.5l3-2v4zM14 12.5l-3-2v4z' fill='" colour "'/>"

const char* const kNew = SVG_OPEN SHEET("#404040") SVG_CLOSE;

const char* const kOpen = SVG_OPEN
    "<path d='M1.5 3.5h4l1.5 1.5h5.5v2' fill='#e0b030' stroke='#7a5a10'/>"
    "<path d='M1.5 3.5v10h10.5l3-6.5h-10.5l-3 6.5' fill='#f6d060' stroke='#7a5a10' "
    "stroke-linejoin='round'/>"
    "<path d='M9 5c1-3 4-3.5 5.5-2' fill='none' stroke='#1a6a1a' stroke-width='1.3'/>"
    "<path d='M15.5 0.8l-0.3 3.6l-3.2-1.2z' fill='#1a6a1a'/>" SVG_CLOSE;

const char* const kSave = SVG_OPEN
    "<path d='M1.5 1.5h11l2 2v11h-13z' fill='#2f4f9f' stroke='#172860'/>"
    "<rect x='4' y='2' width='8' height='5' fill='#ffffff'/>"
    "<path d='M5 3.5h6M5 5.5h6' stroke='#9aa6c8'/>"
    "<rect x='4.5' y='9.5' width='7' height='5' fill='#c8c8c8' stroke='#172860'/>"
    "<rect x='6' y='10.5' width='2' height='3' fill='#172860'/>" SVG_CLOSE;

const char* const kDimensionBlack = SVG_OPEN DIMENSION("#000000") SVG_CLOSE;

const char* const kDimensionRed = SVG_OPEN DIMENSION("#e00000") SVG_CLOSE;

// The small dimension of the edit and delete pictures, on the left half.
#define SMALL_DIMENSION                                                         \
    "<g stroke='#000000' fill='none'>"                                          \
    "<path d='M1.5 6v9.5M9.5 6v9.5M2 13.5h7'/>"                                 \
    "<path d='M3.5 4l1.3-1.2v5.7M6 3.6c0-1.8 3-1.8 3 0c0 1.4-3 2.2-3 4.4h3.2' " \
    "stroke-width='1.1' stroke-linejoin='round'/>"                              \
    "</g>"                                                                      \
    "<path d='M2 13.5l2.2-1.6v3.2zM9 13.5l-2.2-1.6v3.2z' fill='#000000'/>"

const char* const kEditLink = SVG_OPEN SMALL_DIMENSION
    "<path d='M15 3l-1.8-1.8l-6.5 6.5l-0.9 2.7l2.7-0.9z' fill='#f0c020' stroke='#6a4a00' "
    "stroke-linejoin='round'/>"
    "<path d='M13.2 1.2l1.8 1.8' stroke='#e06060' stroke-width='1.6'/>"
    "<path d='M6.1 9.3l0.6 0.6' stroke='#000000' stroke-width='1.2'/>" SVG_CLOSE;

const char* const kDeleteLink = SVG_OPEN SMALL_DIMENSION
    "<path d='M9 7.5l4-4l3 3l-4 4z' fill='#ff9ab0' stroke='#8a2040' stroke-linejoin='round'/>"
    "<path d='M9 7.5l3 3l-1.5 1.5h-3l-1.5-1.5z' fill='#ffffff' stroke='#8a2040' "
    "stroke-linejoin='round'/>" SVG_CLOSE;

// A sheet on the left with lines of a drawing on it.
#define DRAWING_SHEET(x)                               \
    "<path d='M" x                                     \
    " 1.5h7v13h-7z' fill='#ffffff' stroke='#404040'/>" \
    "<path d='M" x " 1.5m2 3h3M" x " 1.5m2 3v6M" x     \
    " 1.5m2 9h3' stroke='#5070b0' "                    \
    "fill='none'/>"

const char* const kRefreshFromDoc = SVG_OPEN DRAWING_SHEET("1.5")
    "<path d='M6.5 8.5h6' stroke='#1a8a1a' stroke-width='2'/>"
    "<path d='M11.5 4.5l4 4l-4 4z' fill='#1a8a1a'/>" SVG_CLOSE;

const char* const kApplyToDoc = SVG_OPEN DRAWING_SHEET("7.5")
    "<path d='M0.5 8.5h6' stroke='#c06000' stroke-width='2'/>"
    "<path d='M5.5 4.5l4 4l-4 4z' fill='#c06000'/>" SVG_CLOSE;

// A stepped shaft with a chain of three dimensions under it, the last one (closing) red.
const char* const kRecalc = SVG_OPEN
    "<path d='M1.5 3.5h5v-2h5v2h3v4h-3v2h-5v-2h-5z' fill='#dce6f4' stroke='#203060' "
    "stroke-linejoin='round'/>"
    "<path d='M1.5 10v5.5M6.5 10v3.5M11.5 10v3.5M14.5 10v5.5' stroke='#000000'/>"
    "<path d='M2 12.5h4M7 12.5h4' stroke='#000000'/>"
    "<path d='M2 15h12' stroke='#e00000'/>"
    "<path d='M11.5 12.5h3' stroke='#000000'/>" SVG_CLOSE;

const char* const kReport = SVG_OPEN
    "<path d='M1.5 1.5h10v13h-10z' fill='#ffffff' stroke='#404040'/>"
    "<path d='M3 4.5h7M3 6.5h7M3 8.5h5M3 10.5h6M3 12.5h4' stroke='#8a8a8a'/>"
    "<circle cx='9.5' cy='8.5' r='3' fill='#bfe0ff' fill-opacity='0.6' stroke='#203060' "
    "stroke-width='1.3'/>"
    "<path d='M11.7 10.7l3.3 3.3' stroke='#203060' stroke-width='2.2' "
    "stroke-linecap='round'/>" SVG_CLOSE;

const char* const kSettings = SVG_OPEN SHEET("#404040")
    "<path d='M4.5 6.5h5M4.5 8.5h4M4.5 10.5h3' stroke='#8a8a8a'/>"
    "<path d='M15.5 6.5l-1.5-1.5l-6 6l-0.8 2.3l2.3-0.8z' fill='#3050c0' stroke='#101840' "
    "stroke-linejoin='round'/>"
    "<path d='M7.2 13.3l0.5-1.4l0.9 0.9z' fill='#101840'/>" SVG_CLOSE;

const char* const kHelp = SVG_OPEN
    "<path d='M8 1.5c3.6 0 6.5 2.3 6.5 5.2s-2.9 5.2-6.5 5.2c-0.6 0-1.1 0-1.7-0.2l-3.3 2.8 "
    "l0.6-3.7c-1.3-1-2.1-2.5-2.1-4.1c0-2.9 2.9-5.2 6.5-5.2z' fill='#fff8c0' stroke='#806000' "
    "stroke-linejoin='round'/>"
    "<path d='M6 5.2c0-1.4 1-2 2-2s2 0.6 2 1.8c0 1.5-2 1.5-2 3.2' fill='none' "
    "stroke='#1a3aa0' stroke-width='1.5' stroke-linecap='round'/>"
    "<circle cx='8' cy='9.7' r='0.9' fill='#1a3aa0'/>" SVG_CLOSE;

// The analysis: the links' shares as bars, and the bell of the simulated closing link over them.
const char* const kAnalysis = SVG_OPEN
    "<path d='M1.5 1.5v13h13' fill='none' stroke='#404040'/>"
    "<path d='M2 3h10v2h-10zM2 7h7v2h-7zM2 11h4v2h-4z' fill='#4a78c8' stroke='#203060' "
    "stroke-width='0.6'/>"
    "<path d='M5 14c2.5 0 3-9.5 5-9.5s2.5 9.5 5 9.5' fill='none' stroke='#e00000' "
    "stroke-width='1.2' stroke-linejoin='round'/>" SVG_CLOSE;

const char* const kSmallIcon = SVG_OPEN
    "<path d='M1.5 2.5v12M7.5 2.5v7M14.5 2.5v12' stroke='#000000'/>"
    "<path d='M2 6.5h5M8 6.5h6' stroke='#000000'/>"
    "<path d='M2 6.5l2-1.3v2.6zM7 6.5l-2-1.3v2.6zM8 6.5l2-1.3v2.6zM14 6.5l-2-1.3v2.6z' "
    "fill='#000000'/>"
    "<path d='M2 12.5h12' stroke='#e00000' stroke-width='1.2'/>"
    "<path d='M2 12.5l2.3-1.5v3zM14 12.5l-2.3-1.5v3z' fill='#e00000'/>" SVG_CLOSE;

#define ARROW_OPEN \
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
const char* const kArrowDown = ARROW_OPEN "<path d='M1 3h8l-4 5z' fill='#404040'/>" SVG_CLOSE;
const char* const kArrowUp = ARROW_OPEN "<path d='M1 7h8l-4-5z' fill='#404040'/>" SVG_CLOSE;

}  // namespace

const char* ToolImageSvg(ToolImageId image) {
    switch (image) {
        case ToolImageId::kNewCalc:
            return kNew;
        case ToolImageId::kOpenCalc:
            return kOpen;
        case ToolImageId::kSaveCalc:
            return kSave;
        case ToolImageId::kDimension:
            return kDimensionBlack;
        case ToolImageId::kClosingDimension:
            return kDimensionRed;
        case ToolImageId::kEditLink:
            return kEditLink;
        case ToolImageId::kDeleteLink:
            return kDeleteLink;
        case ToolImageId::kRefreshFromDoc:
            return kRefreshFromDoc;
        case ToolImageId::kApplyToDoc:
            return kApplyToDoc;
        case ToolImageId::kRecalc:
            return kRecalc;
        case ToolImageId::kReport:
            return kReport;
        case ToolImageId::kSettings:
            return kSettings;
        case ToolImageId::kHelp:
            return kHelp;
        case ToolImageId::kAnalysis:
            return kAnalysis;
        case ToolImageId::kNone:
            break;
    }
    return nullptr;
}

const char* SmallIconSvg() {
    return kSmallIcon;
}

const std::array<const char*, 2>& SortArrowSvgs() {
    static const std::array<const char*, 2> arrows = {kArrowDown, kArrowUp};
    return arrows;
}

}  // namespace dimchain::res
