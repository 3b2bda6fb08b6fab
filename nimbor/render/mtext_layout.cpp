/*
 * Reads MTEXT contents from left to right and lays them out as rows of positioned runs. Plain
 * characters collect in a pending string, which becomes a run as soon as the height changes, a
 * stack begins, a group closes or the row ends. The current height and the pen position decide
 * where a run goes and how large it is, so pending text must be flushed before either is changed.
 * Widths are estimates from the character count, not measured glyphs.
 */
#include "nimbor/render/mtext_layout.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "nimbor/numbers/number_text.h"
#include "nimbor/render/scene.h"

namespace nimbor::render {
namespace {

// A fraction's parts (a/b, a#b) are set this much smaller than the text around them and
// centred this far above and below its middle line, in text heights; a tolerance stack (a^b)
// keeps the text's height, as dimensions write their deviations (DIMTFAC 1), so that it reads
// at the zoom that fits the drawing.
constexpr double kFractionScale = 0.7;
constexpr double kFractionOffset = 0.4;
constexpr double kToleranceScale = 1.0;
constexpr double kToleranceOffset = 0.6;

// An empty string and nullptr mean different things to the callers: the first drops the three
// characters of the special, the second leaves them in the text as written.
const char* SignOf(char code) {
    switch (static_cast<char>(std::tolower(static_cast<unsigned char>(code)))) {
        case 'c':
            return "\xC3\x98";  // Ø
        case 'd':
            return "\xC2\xB0";  // °
        case 'p':
            return "\xC2\xB1";  // ±
        case '%':
            return "%";
        case 'u':
        case 'o':
        case 'k':
            return "";
        default:
            return nullptr;
    }
}

// Good for one Run, which moves the rows out.
class Layout {
public:
    explicit Layout(double height) : height_(height) {}

    std::vector<TextRow> Run(const std::string& s) {
        size_t i = 0;
        while (i < s.size()) {
            i = Step(s, i);
        }
        EndRow();
        return std::move(rows_);
    }

private:
    // Handles what begins at `i` and returns the index to go on from, which is past `i` in each
    // branch, so the loop in Run ends.
    size_t Step(const std::string& s, size_t i) {
        const char c = s[i];
        if (c == '{') {
            // No flush is needed, as the height stays the same until a code inside the group
            // changes it.
            saved_.push_back(height_);
            return i + 1;
        }
        if (c == '}') {
            // The pending text belongs to the group and has to be measured at its height before
            // the outer one comes back. A closing brace without an opening one changes no height.
            Flush();
            if (!saved_.empty()) {
                height_ = saved_.back();
                saved_.pop_back();
            }
            return i + 1;
        }
        if (c == '\\' && i + 1 < s.size()) {
            return Code(s, i);
        }
        if (c == '%' && i + 2 < s.size() && s[i + 1] == '%') {
            if (const char* sign = SignOf(s[i + 2])) {
                pending_ += sign;
                return i + 3;
            }
        }
        pending_ += c;
        return i + 1;
    }

    size_t Code(const std::string& s, size_t i) {
        const char code = s[i + 1];
        // Without a semicolon the argument runs to the end of the contents; the `end + 1` returned
        // then lies past the size, which ends the loop in Run.
        const size_t end = std::min(s.find(';', i), s.size());
        switch (code) {
            case '\\':
            case '{':
            case '}':
                pending_ += code;
                return i + 2;
            case 'P':
            case 'N':
                EndRow();
                return i + 2;
            case '~':
                pending_ += ' ';
                return i + 2;
            case 'S':
                Stack(s.substr(i + 2, end - (i + 2)));
                return end + 1;
            case 'H':
            case 'h':
                Flush();
                SetHeight(s.substr(i + 2, end - (i + 2)));
                return end + 1;
            case 'A':
            case 'C':
            case 'c':
            case 'F':
            case 'f':
            case 'Q':
            case 'q':
            case 'T':
            case 't':
            case 'W':
            case 'w':
            case 'p':
                return end + 1;
            default:
                return i + 2;  // \L, \l, \O, \o, \K, \k switch a style on or off
        }
    }

    void SetHeight(const std::string& value) {
        // "\H2.5;" is a height, "\H0.5x;" a factor of the height before; the number is read
        // with a point whatever locale the toolkit has set.
        const bool relative = !value.empty() && (value.back() == 'x' || value.back() == 'X');
        const std::string_view number(value.data(), value.size() - (relative ? 1 : 0));
        const std::optional<double> h = numbers::ReadFinite(number);
        // An unreadable, zero or negative height is ignored. From 2.5, "0.5x" gives 1.25 and "4"
        // gives 4.
        if (!h || !(*h > 0.0)) {
            return;
        }
        height_ = relative ? height_ * *h : *h;
    }

    // Both parts start at the same x, and the pen moves on by the wider one. At height 2, "1/2"
    // gives parts 1.4 high at 0.8 above and below the middle, and "+0.2^-0.1" parts 2 high at 1.2.
    // Only the first separator splits; without one the whole body becomes the upper part.
    void Stack(const std::string& body) {
        Flush();
        const size_t split = body.find_first_of("^/#");
        std::string upper = split == std::string::npos ? body : body.substr(0, split);
        std::string lower = split == std::string::npos ? "" : body.substr(split + 1);
        // A lower part that is not empty proves that a separator was found, so body[split] is
        // within range.
        if (!lower.empty() && lower[0] == ' ' && body[split] == '^') {
            lower.erase(0, 1);  // "\S+0.2^ 0;" keeps a blank after the caret
        }
        upper = WithSpecialSigns(upper);
        lower = WithSpecialSigns(lower);
        const bool tolerance = split != std::string::npos && body[split] == '^';
        const double small = height_ * (tolerance ? kToleranceScale : kFractionScale);
        const double offset = height_ * (tolerance ? kToleranceOffset : kFractionOffset);
        const double width = std::max(EstimatedWidth(upper, small), EstimatedWidth(lower, small));
        Add(TextRun{upper, x_, offset, small});
        Add(TextRun{lower, x_, -offset, small});
        x_ += width;
        row_.height = std::max(row_.height, height_);
    }

    void Flush() {
        if (pending_.empty()) {
            return;
        }
        const double width = EstimatedWidth(pending_, height_);
        Add(TextRun{pending_, x_, 0.0, height_});
        x_ += width;
        row_.height = std::max(row_.height, height_);
        pending_.clear();
    }

    void Add(TextRun run) {
        if (!run.text.empty()) {
            row_.runs.push_back(std::move(run));
        }
    }

    void EndRow() {
        Flush();
        row_.width = x_;
        // A row without runs takes the current height, so that an empty paragraph still has one.
        if (row_.height <= 0.0) {
            row_.height = height_;
        }
        rows_.push_back(std::move(row_));
        // Only the row and the pen start anew; the height and the open groups carry over into the
        // next row.
        row_ = TextRow{};
        x_ = 0.0;
    }

    double height_;
    std::vector<double> saved_;
    std::string pending_;
    double x_ = 0.0;
    TextRow row_;
    std::vector<TextRow> rows_;
};

}  // namespace

std::string WithSpecialSigns(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && text[i + 1] == '%') {
            if (const char* sign = SignOf(text[i + 2])) {
                out += sign;
                // The loop's own step passes the third character. "%%%" gives one percent sign,
                // while an unknown special is copied character by character.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Gives at least one row, even for empty contents, because Run closes the last row in any case.
std::vector<TextRow> LayoutMText(const std::string& contents, double height) {
    return Layout(height).Run(contents);
}

}  // namespace nimbor::render
