// Reading drawing objects into links: geometry, and the values written in a dimension's text.
#pragma once

#include <optional>
#include <string>

#include "engine/chain_link.h"
#include "host/nimbor_api.h"

namespace dimchain {

// The values a dimension's text carries; unset values hold kNotSet.
struct DimensionValues {
    double nominal = kNotSet;
    std::string quality;
    double upperDev = kNotSet;
    double lowerDev = kNotSet;
};

// Reads the object `link.hostRef` of `document` (null: the active document) into the link: kind,
// geometry and, through ApplyValues, its values. A missing object or one of another kind leaves the
// link not valid.
void ReadObjectIntoLink(nimbor::IDocument* document, CChainLink& link);
// A text that is not held as lines, or whose numbers are not finite, is refused with a message and
// gives no values.
void ParseDimensionText(nimbor::ILinearDimensionParams& dimension, DimensionValues& values);
void ReadDimensionGeometry(const nimbor::IDimensionSourceParams& source, Vec2& basePoint,
                           Vec2& measureVector);
std::string GetDocumentFileName(nimbor::IDocument& document);

// The number a dimension text shows: "," as the decimal point, parentheses as blanks, then the
// longest leading decimal number; 0 when there is none, nothing when it is not finite or
// overflows.
std::optional<double> NumberOfText(const std::string& text);

}  // namespace dimchain
