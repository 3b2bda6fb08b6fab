// What a DIMENSION's text depends on besides its own groups: its dimension style, with the
// DSTYLE overrides of its ACAD XDATA applied, and the $DIM header variables where the style does
// not say.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "nimbor/dxf/dxf_document.h"
#include "nimbor/model/dim_text.h"

namespace nimbor::model {

// DIMSTYLE group codes, which are also the codes of the DSTYLE overrides.
enum DimStyleCode : int {
    kDimTxt = 140,   // text height
    kDimLfac = 144,  // linear scale of the measurement
    kDimTp = 47,     // upper tolerance
    kDimTm = 48,     // lower tolerance, as a positive value
    kDimTol = 71,    // tolerance display on
    kDimLim = 72,    // limits display on
    kDimZin = 78,    // zero suppression
    kDimDec = 271,   // decimals of the measurement
    kDimTdec = 272,  // decimals of the tolerances
    kDimDsep = 278,  // decimal separator, as a character code
};

// The XDATA application whose presence on a DIMENSION marks the deviations in its text as the
// library's (one group 1070 with the value 1). CAD programs keep XDATA of applications they do
// not know and show nothing of it.
inline constexpr const char* kLibraryDeviationsApp = "NIMBOR_DEVIATIONS";

// Looks up dimension styles of one document; made once per load, as the table does not change.
class DimStyleResolver {
public:
    using Overrides = std::map<int, std::string>;
    // One dimension's style entry and DSTYLE overrides, found once for the many values asked of
    // them; valid while the dimension is not changed.
    struct Resolved {
        dxf::RecordId dimension = 0;
        Overrides overrides;
        std::optional<dxf::RecordId> style;
    };

    explicit DimStyleResolver(const dxf::Document& document);

    Resolved Resolve(dxf::RecordId dimension) const;

    // The text source of a dimension: its group 1 text and `measurement`, with the style values.
    DimTextSource TextSource(dxf::RecordId dimension, double measurement) const;
    DimTextSource TextSource(const Resolved& dimension, double measurement) const;
    // The dimension's text height (DIMTXT), or the model's default.
    double TextHeight(dxf::RecordId dimension) const;
    double TextHeight(const Resolved& dimension) const;
    // Any style value of the dimension by its DIMSTYLE group code: its DSTYLE override, else its
    // style's entry, else the header variable where this resolver knows its name.
    std::optional<std::string> Value(dxf::RecordId dimension, int code) const;
    std::optional<std::string> Value(const Resolved& dimension, int code) const;

private:
    Overrides OverridesOf(dxf::RecordId dimension) const;
    std::optional<dxf::RecordId> StyleOf(dxf::RecordId dimension) const;
    std::optional<std::string> Lookup(int code, const Overrides& overrides,
                                      std::optional<dxf::RecordId> style) const;
    double Real(int code, const Overrides& o, std::optional<dxf::RecordId> s,
                double fallback) const;
    long long Whole(int code, const Overrides& o, std::optional<dxf::RecordId> s,
                    long long fallback) const;

    const dxf::Document& document_;
    std::unordered_map<std::string, dxf::RecordId> styles_;  // upper-case name -> entry
    std::string currentStyle_;                               // $DIMSTYLE, upper case
    std::map<int, std::optional<std::string>> headers_;      // code -> its $DIM variable
};

// The dimension's ACAD XDATA with the DSTYLE overrides DIMTOL and DIMLIM set to 0, every other
// group kept; `acad` is its current ACAD XDATA, if any.
std::vector<dxf::Group> WithToleranceDisplayOff(const std::optional<std::vector<dxf::Group>>& acad);

}  // namespace nimbor::model
