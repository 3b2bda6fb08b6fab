// Writing a link's values into the text of its linear dimension.
#pragma once

#include <string>

#include "engine/chain_link.h"
#include "host/nimbor_api.h"

namespace dimchain {

// Writes the nominal, tolerance field and deviations of the link view into its dimension in
// `document` (null: the active document). Links taken from other objects are not written, nor
// are links whose tolerance field the host could not resolve (their deviations are unknown).
void WriteLinkToDimension(nimbor::IDocument* document, const CChainLink& view);
// Rebuilds the text lines: the leading and trailing lines are kept, the nominal, the field (when
// the link has one) and both deviations are written anew.
void RewriteDimensionText(nimbor::IDimensionTextParams& text, const CChainLink& view);

// The texts written for a nominal and a deviation, with the settings' number format.
std::string NominalText(double nominal);
std::string DeviationText(double deviation);

}  // namespace dimchain
