// The inverse problem: the tolerances the links need so that the closing link has the required
// deviations. The free links share what the fixed ones leave, by equal tolerances or by one
// grade of ISO 286; one free link, the adjusting link, takes the deviations that make the
// closing link's come out exactly as required.
#pragma once

#include <string>
#include <vector>

#include "analysis/chain_members.h"
#include "engine/chain_link.h"
#include "engine/tolerance_lookup.h"

namespace dimchain::analysis {

enum class InverseMethod {
    kEqualTolerances,
    kOneGrade,
};

struct InverseRequest {
    double upperDev = 0.0;  // required of the closing link
    double lowerDev = 0.0;
    InverseMethod method = InverseMethod::kOneGrade;
    int calcMethod = 0;  // 0 worst case, any other probabilistic
    double riskFactor = 3.0;
    double lambda2 = 1.0 / 9.0;
    std::vector<bool> free;  // one per member
    int adjusting = -1;      // a free member's index
};

enum class InverseStatus {
    kSolved,
    kBadRequest,  // upper not above lower, or no risk factor or λ² for the probabilistic way
    kAdjustingNotFree,  // no adjusting link, or one that is not free
    kNoRoom,            // the fixed links alone take the required tolerance or more
    kNoGrade,           // no grade leaves the adjusting link a positive tolerance
    kFieldUnknown,      // the host knows no field of that grade at a link's size
    kLookupFailed,      // the host's lookup failed
};

struct LinkProposal {
    bool changed = false;  // a free link: takes `field` or the deviations below
    bool adjusting = false;
    std::string field;  // one grade: the proposed field; empty for deviations as fixed values
    double upperDev = 0.0;
    double lowerDev = 0.0;
    double units = 0.0;  // the tolerance unit i of a free link, µm (one grade)
};

struct InverseResult {
    InverseStatus status = InverseStatus::kBadRequest;
    int grade = 0;                    // one grade: the grade given
    double requiredUnits = 0.0;       // one grade: the number of units a the free links may take
    double equalTolerance = 0.0;      // equal tolerances: each free link's tolerance, mm
    int faultMember = -1;             // the link a kFieldUnknown names
    std::vector<LinkProposal> links;  // one per member
};

// Free by default: links whose deviations come from a tolerance field; fixed values and
// deviations written in a dimension's text stay.
std::vector<bool> DefaultFreeLinks(const std::vector<ChainMember>& members);
// The free link of the largest nominal size (the first of equal ones); -1 when none is free.
int DefaultAdjustingLink(const std::vector<ChainMember>& members, const std::vector<bool>& free);

// Before a proposal's field or deviations go onto a link: forgets its values as an edit does,
// but keeps its nominal (and whether the user fixed it), which the proposal does not change.
void ClearValuesKeepingNominal(CChainLink& link);

InverseResult SolveInverse(const std::vector<ChainMember>& members, const InverseRequest& request,
                           const IToleranceLookup& tolerances);

}  // namespace dimchain::analysis
