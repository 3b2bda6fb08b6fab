// Chains and a tolerance lookup for the analysis tests.
#pragma once

#include <string>
#include <vector>

#include "analysis/chain_members.h"
#include "engine/chain_calc.h"
#include "nimbor/fits/iso286.h"
#include "tests/support/chain_builder.h"

namespace dimchain::testing {

// The ISO 286 tables of the host substitute as the engine's lookup.
class IsoTolerances : public IToleranceLookup {
public:
    FieldLookup LookupDeviations(const std::string& field, double nominal, double& upper,
                                 double& lower) const override {
        if (nimbor::fits::LookupDeviations(field, nominal, upper, lower)) {
            return FieldLookup::kFound;
        }
        upper = lower = 0.0;
        return FieldLookup::kUnresolved;
    }
};

inline CalcOptions AnalysisOptions(int method) {
    CalcOptions options;
    options.method = method;
    options.riskFactor = 3.0;
    options.lambda2 = 1.0 / 9;
    options.distribution = 9;
    options.spread = 0.0001;
    options.decimals = 3;
    return options;
}

// MITCalc's linear tolerance example: +208 ±0.036, −1.75 0/−0.06, −23 0/−0.12, +20 ±0.026,
// −200 ±0.145, +20 ±0.026, −23 0/−0.12, laid end to end on one line; the closing link Z is the
// gap of 0.25 left between the start and the end.
inline void BuildMitcalcChain(CChainCalc& calc) {
    AddDimensionLink(calc, "A1", 0, 208, 0.036, -0.036);
    AddDimensionLink(calc, "A2", 208, 206.25, 0.0, -0.06);
    AddDimensionLink(calc, "A3", 206.25, 183.25, 0.0, -0.12);
    AddDimensionLink(calc, "A4", 183.25, 203.25, 0.026, -0.026);
    AddDimensionLink(calc, "A5", 203.25, 3.25, 0.145, -0.145);
    AddDimensionLink(calc, "A6", 3.25, 23.25, 0.026, -0.026);
    AddDimensionLink(calc, "A7", 23.25, 0.25, 0.0, -0.12);
    AddDimensionLink(calc, "Z", 0, 0.25);
    calc.closingKey = "Z";
}

// The members of the chain in the order of `names`.
inline std::vector<analysis::ChainMember> InOrder(const std::vector<analysis::ChainMember>& members,
                                                  const std::vector<std::string>& names) {
    std::vector<analysis::ChainMember> ordered;
    for (const std::string& name : names) {
        for (const analysis::ChainMember& member : members) {
            if (member.name == name) {
                ordered.push_back(member);
            }
        }
    }
    return ordered;
}

inline std::vector<analysis::ChainMember> MitcalcMembers() {
    CChainCalc calc;
    BuildMitcalcChain(calc);
    calc.Recalculate(AnalysisOptions(0));
    return InOrder(analysis::MembersOf(calc), {"A1", "A2", "A3", "A4", "A5", "A6", "A7"});
}

}  // namespace dimchain::testing
