// A calculation's links from the drawing's objects: one picked or tagged object, or the whole
// chain read again.
#pragma once

#include <string>

#include "engine/chain_calc.h"

namespace nimbor {
class IDocument;
}

namespace dimchain {

// Adds or updates the link of `objectRef`. `document` null stands for the host's active
// document; `key` is in and out: the key the caller knows, then the key the link is stored under.
void AddLinkFromObject(CChainCalc& calc, nimbor::IDocument* document, int objectRef,
                       std::string& key, int makeClosing, int refresh);
// Reads every link of the calculation again from its tagged object in the active drawing.
void RefreshFromDrawing(CChainCalc& calc);

}  // namespace dimchain
