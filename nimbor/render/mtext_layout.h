// Texts as CAD programs show them: the specials %%c, %%d and %%p as their signs, and MTEXT's
// formatting read into lines of runs: paragraphs (\P) on lines of their own, stacks (\S) as
// two smaller texts one above the other, heights (\H) applied, every other code dropped.
#pragma once

#include <string>
#include <vector>

namespace nimbor::render {

// One piece of a line, `x` from the line's start and `y` from the line's middle, in the units
// of the text's height.
struct TextRun {
    std::string text;
    double x = 0.0;
    double y = 0.0;
    double height = 0.0;
};

struct TextRow {
    std::vector<TextRun> runs;
    double width = 0.0;
    double height = 0.0;  // the tallest run's height
};

// The %% specials of TEXT and MTEXT as the signs they stand for (%%c diameter, %%d degree,
// %%p plus-minus, %%% a percent sign); %%u and %%o switch under- and overlining, which is
// dropped.
std::string WithSpecialSigns(const std::string& text);

// Lays out MTEXT contents of a text `height` into rows; a run's x, y and height are in
// drawing units, x from the row's left end and y from the row's middle line.
std::vector<TextRow> LayoutMText(const std::string& contents, double height);

}  // namespace nimbor::render
