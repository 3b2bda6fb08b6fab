// The host's tolerance tables as the engine's tolerance lookup, and the completion of a link's
// values as the library does it whenever it reads or edits a link.
#pragma once

#include <string>

#include "engine/chain_link.h"
#include "engine/tolerance_lookup.h"

namespace dimchain {

// Asks the connected host (GetToleranceDeviations with the fixed last argument 1). A field the
// host cannot resolve gives 0.0 and 0.0 after the host's error has been read and reset; a failing
// host call, or no connection, gives kFailed with the deviations untouched and the host's error
// as it is.
class CHostTolerances : public IToleranceLookup {
public:
    FieldLookup LookupDeviations(const std::string& field, double nominal, double& upperDev,
                                 double& lowerDev) const override;
};

// CChainLink::ApplyValues with the host's tables and the settings' default field. When the host
// fails, its error is reset and the user told msg::kHostFailureValues; false then.
bool ApplyValuesFromHost(CChainLink& link, double nominal, double upperDev, double lowerDev,
                         const std::string& quality, int byUser);

}  // namespace dimchain
