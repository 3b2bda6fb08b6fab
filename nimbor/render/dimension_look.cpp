/*
 * Collects a dimension's style settings into one plain structure and formats measured lengths by
 * it. A setting is looked for by group code in the resolved style, then in the drawing's header if
 * it has a name there, and last comes a default. The numbers are checked and scaled once, while
 * the look is built, so the formatting functions need neither the document nor the style.
 */
#include "nimbor/render/dimension_look.h"

#include <cmath>
#include <optional>

#include "nimbor/dxf/dxf_text.h"
#include "nimbor/numbers/number_text.h"

namespace nimbor::render {
namespace {

enum Code : int {
    kDimPost = 3,
    kDimScale = 40,
    kDimAsz = 41,
    kDimExo = 42,
    kDimExe = 44,
    kDimRnd = 45,
    kDimTxt = 140,
    kDimLfac = 144,
    kDimTfac = 146,
    kDimGap = 147,
    kDimZin = 78,
    kDimDec = 271,
    kDimDsep = 278,
};

// DIMZIN bits for decimal numbers.
constexpr int kNoLeadingZero = 4;
constexpr int kNoTrailingZeros = 8;
constexpr int kMostDecimals = 8;

// A code without a name here skips the header and goes straight to the caller's default.
const char* HeaderName(int code) {
    switch (code) {
        case kDimPost:
            return "$DIMPOST";
        case kDimScale:
            return "$DIMSCALE";
        case kDimAsz:
            return "$DIMASZ";
        case kDimExo:
            return "$DIMEXO";
        case kDimExe:
            return "$DIMEXE";
        case kDimRnd:
            return "$DIMRND";
        case kDimTfac:
            return "$DIMTFAC";
        case kDimGap:
            return "$DIMGAP";
        default:
            return nullptr;
    }
}

// Holds references, so it must not outlive the document and the resolver it was made from.
struct Reader {
    const dxf::Document& document;
    const model::DimStyleResolver& styles;
    model::DimStyleResolver::Resolved dimension;  // resolved once for every value below

    std::optional<std::string> Text(int code) const {
        if (std::optional<std::string> value = styles.Value(dimension, code)) {
            return value;
        }
        const char* header = HeaderName(code);
        return header != nullptr ? document.HeaderValue(header) : std::nullopt;
    }
    double Real(int code, double fallback) const {
        const std::optional<std::string> text = Text(code);
        // Text that is found but does not parse gives the fallback; the header is not tried a
        // second time.
        const std::optional<double> value = text ? dxf::ParseDouble(*text) : std::nullopt;
        return value.value_or(fallback);
    }
    long long Whole(int code, long long fallback) const {
        const std::optional<std::string> text = Text(code);
        const std::optional<long long> value = text ? dxf::ParseInteger(*text) : std::nullopt;
        return value.value_or(fallback);
    }
};

double Positive(double value, double fallback) {
    // NaN fails the comparison, so it ends in the fallback as well.
    return value > 0.0 && std::isfinite(value) ? value : fallback;
}

}  // namespace

DimensionLook LookOfDimension(const dxf::Document& document, const model::DimStyleResolver& styles,
                              dxf::RecordId dimension) {
    const Reader read{document, styles, styles.Resolve(dimension)};
    DimensionLook look;
    // A DIMSCALE of 0 asks for the scale of a layout viewport; model space draws at 1.
    const double scale = Positive(read.Real(kDimScale, 1.0), 1.0);
    look.textHeight = Positive(styles.TextHeight(read.dimension), 2.5) * scale;
    // The sign is dropped here and for the gaps, since they serve as distances.
    look.arrowSize = std::fabs(read.Real(kDimAsz, 2.5)) * scale;
    look.gap = std::fabs(read.Real(kDimGap, 0.625)) * scale;
    look.extensionOffset = std::fabs(read.Real(kDimExo, 0.625)) * scale;
    look.extensionBeyond = std::fabs(read.Real(kDimExe, 1.25)) * scale;
    look.toleranceScale = Positive(read.Real(kDimTfac, 1.0), 1.0);
    const double lfac = read.Real(kDimLfac, 1.0);
    // A negative factor is kept; zero would make each measurement read 0, so it becomes 1.
    look.linearScale = lfac != 0.0 && std::isfinite(lfac) ? lfac : 1.0;
    look.rounding = std::fabs(read.Real(kDimRnd, 0.0));
    const long long decimals = read.Whole(kDimDec, 4);
    look.decimals =
        static_cast<int>(decimals < 0 ? 0 : std::min<long long>(decimals, kMostDecimals));
    look.zeroRules = static_cast<int>(read.Whole(kDimZin, 0));
    look.post = read.Text(kDimPost).value_or("");
    const long long separator = read.Whole(kDimDsep, '.');
    // Only printable ASCII is taken: 44 gives a comma, while 0 or a blank gives the point.
    look.separator = separator > ' ' && separator < 127 ? static_cast<char>(separator) : '.';
    return look;
}

std::string FormatValue(double measured, const DimensionLook& look) {
    double value = std::isfinite(measured) ? measured * look.linearScale : 0.0;
    if (look.rounding > 0.0 && std::isfinite(value / look.rounding)) {
        // With a rounding of 0.25, 12.3 becomes 49.2 steps, then 49, then 12.25.
        value = std::round(value / look.rounding) * look.rounding;
    }
    // Fixed writes a point whatever locale the toolkit has set; the style's own separator is
    // put in below.
    std::string text = numbers::Fixed(value, look.decimals);
    if (text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, text[0] == '-' ? 1 : 0);  // no "-0.00"
    }
    const size_t point = text.find('.');
    // Needs a point in the text, or 100 would shrink to 1. "12.5000" becomes "12.5", and "3.0000"
    // loses its point too.
    if (point != std::string::npos && (look.zeroRules & kNoTrailingZeros) != 0) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // Comes after the trailing zeros: with both bits set "0.0000" is already "0" and stays, where
    // the other order would leave nothing. "-0.5" becomes "-.5".
    if ((look.zeroRules & kNoLeadingZero) != 0) {
        const size_t digit = text[0] == '-' ? 1 : 0;
        if (text.compare(digit, 2, "0.") == 0) {
            text.erase(digit, 1);
        }
    }
    // Done last, because the steps above search for a point.
    for (char& c : text) {
        c = c == '.' ? look.separator : c;
    }
    return text;
}

std::string MeasurementText(double measured, const DimensionLook& look) {
    const std::string value = FormatValue(measured, look);
    const size_t at = look.post.find("<>");
    // A plain suffix such as " mm" turns 12.5 into "12.5 mm"; with "<>" the number replaces the
    // first such mark.
    if (at == std::string::npos) {
        return value + look.post;
    }
    return look.post.substr(0, at) + value + look.post.substr(at + 2);
}

}  // namespace nimbor::render
