#include "nimbor/model/dim_text.h"

#include <algorithm>
#include <cmath>

#include "host/nimbor_api.h"
#include "nimbor/model/dim_text_layout.h"
#include "nimbor/model/dim_text_tokens.h"
#include "nimbor/numbers/number_text.h"

namespace nimbor::model {
namespace {

constexpr int kDeviationFlags = kTextDeviations | kTextDeviationsAlt;
constexpr int kKnownFlags = kTextAutoNominal | kTextLeading | kTextNoNominal | kTextToleranceField |
                            kDeviationFlags | kTextTrailing1 | kTextTrailing2;
constexpr std::string_view kLineBreak = "\\P";
constexpr std::string_view kSymmetricSign = "%%p";

bool HasNonZeroDigit(std::string_view text) {
    for (char c : text) {
        if (c == 'e' || c == 'E') {
            return false;
        }
        if (c >= '1' && c <= '9') {
            return true;
        }
    }
    return false;
}

std::string FormatFixed(double value, int decimals, char separator) {
    decimals = std::clamp(decimals, 0, 15);
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    std::string text = numbers::Fixed(std::fabs(value), decimals);
    if (text.size() > 40) {
        text = "0";  // beyond any drawing's size; keeps the text short
    }
    if (value < 0 && HasNonZeroDigit(text)) {
        text.insert(0, 1, '-');
    }
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

// A deviation of the style's tolerance display: signed, zero without a sign.
std::string FormatStyleDeviation(double value, int decimals, char separator) {
    std::string text = FormatFixed(value, decimals, separator);
    if (value > 0 && HasNonZeroDigit(text)) {
        text.insert(0, 1, '+');
    }
    return text;
}

TextLine LineOf(std::string text) {
    return TextLine{TextItem{0, std::move(text), 0}};
}

std::string LineText(const TextLine& line) {
    std::string text;
    for (const TextItem& item : line) {
        text += item.text;
    }
    return text;
}

DimTextLines NotAsLines() {
    DimTextLines lines;
    lines.asLines = false;
    return lines;
}

std::string EffectiveText(const DimTextSource& source) {
    return source.text && !source.text->empty() ? *source.text : std::string("<>");
}

int ExpectedLineCount(int flags) {
    int count = 0;
    count += (flags & kTextLeading) ? 1 : 0;
    count += (flags & (kTextAutoNominal | kTextNoNominal)) ? 0 : 1;
    count += (flags & kTextToleranceField) ? 1 : 0;
    count += (flags & kDeviationFlags) ? 2 : 0;
    count += (flags & kTextTrailing1) ? 1 : 0;
    count += (flags & kTextTrailing2) ? 1 : 0;
    return count;
}

// The lines by role, taken in the fixed order the flags give.
struct LineTexts {
    std::optional<std::string> leading, nominal, field, upper, lower, trailing1, trailing2;
};

LineTexts SplitByRole(const DimTextLines& lines) {
    LineTexts texts;
    std::size_t next = 0;
    auto take = [&](int flag, std::optional<std::string>& into) {
        if (lines.flags & flag) {
            into = LineText(lines.lines[next++]);
        }
    };
    take(kTextLeading, texts.leading);
    if (!(lines.flags & (kTextAutoNominal | kTextNoNominal))) {
        texts.nominal = LineText(lines.lines[next++]);
    }
    take(kTextToleranceField, texts.field);
    take(kDeviationFlags, texts.upper);
    take(kDeviationFlags, texts.lower);
    take(kTextTrailing1, texts.trailing1);
    take(kTextTrailing2, texts.trailing2);
    return texts;
}

// The library's deviations carry a plus sign before positive values in the drawing; the sign is
// also added before a text that has one already, so that reading takes exactly one away.
std::string ShownDeviation(const std::string& text, bool libraryWritten) {
    if (libraryWritten && !text.empty() &&
        (text.front() == '+' || (HasNonZeroDigit(text) && text.front() != '-'))) {
        return "+" + text;
    }
    return text;
}

// The library writes a plus sign before a positive deviation (ShownDeviation) and keeps its own
// text without it.
std::string LibraryDeviation(std::string text, bool libraryWritten) {
    if (libraryWritten && !text.empty() && text.front() == '+') {
        text.erase(0, 1);
    }
    return text;
}

std::string DeviationsText(const std::string& upper, const std::string& lower, bool libraryWritten,
                           const TextLayout& old) {
    const std::string shownUpper = ShownDeviation(upper, libraryWritten);
    const std::string shownLower = ShownDeviation(lower, libraryWritten);
    std::string text;
    const std::string value = shownUpper.empty() ? std::string() : shownUpper.substr(1);
    if (!shownUpper.empty() && shownUpper.front() == '+' && shownLower == "-" + value &&
        IsPlainNumber(value) && HasNonZeroDigit(value)) {
        text = std::string(kSymmetricSign) + value;
    } else {
        const bool keepWrapper = old.deviations && !old.deviations->symmetric;
        text = (keepWrapper ? old.deviations->wrapperBefore : std::string()) + "\\S" + shownUpper +
               "^ " + shownLower + ";" +
               (keepWrapper ? old.deviations->wrapperAfter : std::string());
    }
    return text;
}

std::string ComposeText(const DimTextLines& lines, const TextLayout& old) {
    const int flags = lines.flags;
    if (flags == kTextAutoNominal) {
        return std::string();
    }
    if (flags == kTextNoNominal) {
        return " ";
    }
    const LineTexts texts = SplitByRole(lines);
    std::string text = texts.leading.value_or("");
    if (flags & kTextAutoNominal) {
        text += "<>";
    }
    text += texts.nominal.value_or("");
    if (texts.field) {
        text += (old.field ? old.fieldSeparator : std::string()) + *texts.field;
    }
    if (texts.upper) {
        text += (old.deviations ? old.deviationSeparator : std::string()) +
                DeviationsText(*texts.upper, *texts.lower, flags & kTextDeviationsAlt, old);
    }
    text += texts.trailing1.value_or("");
    if (texts.trailing2) {
        text += std::string(kLineBreak) + *texts.trailing2;
    }
    return text;
}

// Lines compared by what they say: items joined, and the library's deviation flag standing for
// both deviation flags.
DimTextLines Normalized(const DimTextLines& lines) {
    DimTextLines out;
    out.asLines = lines.asLines;
    out.flags = lines.flags;
    if (out.flags & kTextDeviationsAlt) {
        out.flags |= kTextDeviations;
    }
    for (const TextLine& line : lines.lines) {
        out.lines.push_back(LineOf(LineText(line)));
    }
    return out;
}

}  // namespace

DimTextLines TextToLines(const DimTextSource& source) {
    if (source.limitsOn) {
        return NotAsLines();  // limits show sizes, not a nominal with deviations
    }
    const std::string text = EffectiveText(source);
    if (text == " ") {
        DimTextLines suppressed;
        suppressed.flags = kTextNoNominal;
        return suppressed;
    }
    const TextLayout layout = ParseTextLayout(text);
    if (!layout.representable || (layout.deviations && source.toleranceOn)) {
        return NotAsLines();
    }
    DimTextLines out;
    auto add = [&out](int flag, std::string lineText) {
        out.flags |= flag;
        out.lines.push_back(LineOf(std::move(lineText)));
    };
    if (!layout.leading.empty()) {
        add(kTextLeading, layout.leading);
    }
    if (layout.nominal == NominalKind::kMeasured) {
        out.flags |= kTextAutoNominal;
    } else if (layout.nominal == NominalKind::kNone) {
        out.flags |= kTextNoNominal;
    } else {
        add(0, layout.nominalText);
    }
    if (layout.field) {
        add(kTextToleranceField, *layout.field);
    }
    if (layout.deviations) {
        const bool library = layout.deviations->libraryMark || source.libraryDeviations;
        const int flag = library ? kDeviationFlags : kTextDeviations;
        add(flag, LibraryDeviation(layout.deviations->upper, library));
        add(flag, LibraryDeviation(layout.deviations->lower, library));
    } else if (source.toleranceOn) {
        add(kTextDeviations, FormatStyleDeviation(source.tolerancePlus, source.toleranceDecimals,
                                                  source.decimalSeparator));
        add(kTextDeviations, FormatStyleDeviation(-source.toleranceMinus, source.toleranceDecimals,
                                                  source.decimalSeparator));
    }
    if (!layout.trailing.empty() || layout.secondTrailing) {
        add(kTextTrailing1, layout.trailing);
    }
    if (layout.secondTrailing) {
        add(kTextTrailing2, *layout.secondTrailing);
    }
    return out;
}

DimTextWrite LinesToText(const DimTextLines& lines, const DimTextSource& old) {
    const int flags = lines.flags;
    if (!lines.asLines || (flags & ~kKnownFlags) != 0 ||
        ((flags & kTextAutoNominal) && (flags & kTextNoNominal)) ||
        static_cast<int>(lines.lines.size()) != ExpectedLineCount(flags)) {
        return DimTextWrite{};
    }
    const TextLayout oldLayout = ParseTextLayout(EffectiveText(old));
    DimTextWrite write;
    write.text = ComposeText(lines, oldLayout.representable ? oldLayout : TextLayout{});
    write.toleranceOff = old.toleranceOn || old.limitsOn;
    write.libraryDeviations = (flags & kTextDeviationsAlt) != 0;

    // Texts that run into each other ("1" before "20", a field without its value...) would read
    // back as something else: such lines are refused rather than written wrong.
    DimTextSource written = old;
    written.text = write.text;
    written.libraryDeviations = write.libraryDeviations;
    if (write.toleranceOff) {
        written.toleranceOn = false;
        written.limitsOn = false;
    }
    if (!(Normalized(TextToLines(written)) == Normalized(lines))) {
        return DimTextWrite{};
    }
    write.display = DisplayText(write.text, old);
    write.ok = true;
    return write;
}

std::string FormatMeasurement(const DimTextSource& source) {
    std::string text = FormatFixed(source.measurement * source.linearScale, source.decimals,
                                   source.decimalSeparator);
    if (source.suppressTrailingZeros && text.find(source.decimalSeparator) != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == source.decimalSeparator) {
            text.pop_back();
        }
    }
    return text;
}

std::string DisplayText(const std::string& text, const DimTextSource& source) {
    if (text.empty()) {
        return FormatMeasurement(source);
    }
    if (text == " ") {
        return std::string();
    }
    std::string shown;
    for (const TextToken& token : TokenizeDimText(text)) {
        if (token.kind == TextTokenKind::kPlaceholder) {
            shown += FormatMeasurement(source);
        } else {
            shown += TokenText(text, token);
        }
    }
    return shown;
}

}  // namespace nimbor::model
