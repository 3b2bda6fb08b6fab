// How a dimension looks by its style: text height, arrow size and gaps scaled by DIMSCALE, and
// the number it shows for a measurement (DIMLFAC, DIMRND, DIMDEC, DIMZIN, DIMPOST, DIMDSEP).
#pragma once

#include <string>

#include "nimbor/dxf/dxf_document.h"
#include "nimbor/model/dxf_binding_dimstyle.h"

namespace nimbor::render {

struct DimensionLook {
    double textHeight = 2.5;         // DIMTXT x DIMSCALE
    double arrowSize = 2.5;          // DIMASZ x DIMSCALE
    double gap = 0.625;              // DIMGAP x DIMSCALE: around the text and its parts
    double extensionOffset = 0.625;  // DIMEXO x DIMSCALE: from the origin to the extension line
    double extensionBeyond = 1.25;   // DIMEXE x DIMSCALE: past the dimension line
    double toleranceScale = 1.0;     // DIMTFAC: stacked deviations against the text height
    double linearScale = 1.0;        // DIMLFAC
    double rounding = 0.0;           // DIMRND; 0 rounds to the decimals only
    int decimals = 4;                // DIMDEC
    int zeroRules = 0;               // DIMZIN
    std::string post;                // DIMPOST: "<>" stands for the number, else a suffix
    char separator = '.';            // DIMDSEP
};

// The look of a dimension record of `document` whose style `styles` resolves.
DimensionLook LookOfDimension(const dxf::Document& document, const model::DimStyleResolver& styles,
                              dxf::RecordId dimension);

// The number a dimension of this look shows for a measured length, with DIMPOST around it.
std::string MeasurementText(double measured, const DimensionLook& look);

// The number alone (no DIMPOST): scaled, rounded, zeros dropped by DIMZIN, with the separator.
std::string FormatValue(double measured, const DimensionLook& look);

}  // namespace nimbor::render
