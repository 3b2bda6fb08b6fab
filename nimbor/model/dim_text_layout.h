// The parts of a dimension's text override: what comes before the value, the value (the <>
// placeholder or a written number), a tolerance field such as H7, the deviations (a tolerance
// stack or a symmetric %%p deviation) and what comes after. Every part keeps its exact bytes, so
// that the text can be put together again around new values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbor::model {

enum class NominalKind { kNone, kMeasured, kWritten };

struct TextDeviations {
    std::string upper;  // as shown, without the blanks around them
    std::string lower;
    bool symmetric = false;     // written as %%p value
    std::string wrapperBefore;  // groups and formatting codes around the stack, such as {\H0.7x;
    std::string wrapperAfter;   // and }
    bool libraryMark = false;   // followed by the empty group that marked the library's writing
};

struct TextLayout {
    // False when the text cannot be cut into these parts without changing what it shows.
    bool representable = true;
    std::string leading;
    NominalKind nominal = NominalKind::kNone;
    std::string nominalText;     // the number as written, for kWritten
    std::string fieldSeparator;  // blanks between the value and the tolerance field
    std::optional<std::string> field;
    std::string deviationSeparator;  // blanks before the deviations
    std::optional<TextDeviations> deviations;
    std::string trailing;                       // up to the first line break (\P)
    std::optional<std::string> secondTrailing;  // after it
};

// Cuts a text override; an empty text must be passed as "<>".
TextLayout ParseTextLayout(std::string_view text);

// The written numbers this reader recognises: digits with an optional decimal point or comma
// and an optional signed exponent, as "%g" writes it ("1e-05").
bool IsPlainNumber(std::string_view text);

// The empty group that earlier versions wrote after the deviations the library put into a text;
// still read, no longer written (some CAD programs show it).
inline constexpr std::string_view kLibraryMark = "{}";

}  // namespace nimbor::model
