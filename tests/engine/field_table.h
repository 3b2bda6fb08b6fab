// A tolerance lookup for engine tests: the deviations of a few fields at given sizes, every lookup
// counted, and a switch that makes every lookup fail as a failing host does.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/tolerance_lookup.h"

namespace dimchain::testing {

class FieldTable : public IToleranceLookup {
public:
    void Define(const std::string& field, double nominal, double upper, double lower) {
        fields_[{field, nominal}] = {upper, lower};
    }

    FieldLookup LookupDeviations(const std::string& field, double nominal, double& upper,
                                 double& lower) const override {
        ++lookups;
        if (failing) {
            return FieldLookup::kFailed;
        }
        auto it = fields_.find({field, nominal});
        if (it == fields_.end()) {
            upper = 0.0;
            lower = 0.0;
            return FieldLookup::kUnresolved;
        }
        upper = it->second.first;
        lower = it->second.second;
        return FieldLookup::kFound;
    }

    bool failing = false;
    mutable int lookups = 0;

private:
    std::map<std::pair<std::string, double>, std::pair<double, double>> fields_;
};

}  // namespace dimchain::testing
