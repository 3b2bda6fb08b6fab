// Where the engine gets the deviations of a tolerance field: the host's tables in the library,
// a table of fields in tests.
#pragma once

#include <string>

namespace dimchain {

enum class FieldLookup {
    kFound,
    kUnresolved,  // no such field at that size (a fit such as H7/g6, a typo): deviations 0.0/0.0
    kFailed,      // the lookup itself failed (the host): the deviations are left as they were
};

class IToleranceLookup {
public:
    virtual ~IToleranceLookup() = default;
    // The deviations of `field` at the nominal size `nominal` (a length, never negative).
    virtual FieldLookup LookupDeviations(const std::string& field, double nominal, double& upperDev,
                                         double& lowerDev) const = 0;
};

}  // namespace dimchain
