// The host's own drawing of a linear dimension, for a dimension without a block of its own and
// for one whose text a library has changed: extension lines from DIMEXO off the origins to
// DIMEXE past the dimension line, the dimension line with a filled arrow of DIMASZ at each end,
// and the text centred on its text point: the value, the deviations stacked after it at DIMTFAC
// of the text height (upper above, lower below), then the trailing text, DIMGAP apart.
#pragma once

#include <string>

#include "nimbor/model/drawing_object.h"
#include "nimbor/render/dimension_look.h"
#include "nimbor/render/scene.h"

namespace nimbor::render {

// The texts a dimension shows, already cleaned of formatting codes.
struct DimensionTextParts {
    std::string main;   // leading text, value, tolerance field
    std::string upper;  // the stacked deviations; both empty when there are none
    std::string lower;
    std::string trailing;
};

void DrawLinearDimension(const model::LinearDimensionGeometry& dim, const DimensionTextParts& parts,
                         const DimensionLook& look, Rgb colour, SceneWriter& out);

// A deviation as a drawing shows it: a positive one carries its "+".
std::string SignedDeviation(const std::string& deviation);

}  // namespace nimbor::render
