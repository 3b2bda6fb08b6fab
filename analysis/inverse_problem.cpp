/*
 * Works out which deviations the free links may have so that the closing link gets the required
 * ones. SolveInverse checks the request, then hands over to SolveEqual or SolveOneGrade, which
 * fill in the free links other than the adjusting one. FitAdjustingLink comes last, because it
 * balances the chain against the proposals already in the result. Sums are kept in one measure
 * throughout, tolerances for the worst case and their squares for the probabilistic way, which
 * Part and Room convert to. Sizes are in millimetres, tolerance units in micrometres.
 */
#include "analysis/inverse_problem.h"

#include <cctype>
#include <cmath>

#include "analysis/tolerance_units.h"
#include "engine/chain_link.h"

namespace dimchain::analysis {
namespace {

constexpr double kSmallest = 1e-9;  // mm: below this a tolerance is no tolerance

bool Probabilistic(const InverseRequest& request) {
    return request.calcMethod != 0;
}

// The sum of the free links' tolerances (worst case) or of their squares (probabilistic) that the
// required closing tolerance leaves once `taken` (the fixed links' sum of the same kind) is out.
double Room(const InverseRequest& request, double taken) {
    const double required = request.upperDev - request.lowerDev;
    if (!Probabilistic(request)) {
        return required - taken;
    }
    // Solves required = risk × √(λ² × ΣT²) for ΣT². With 0.6 required, a risk factor of 3 and λ² =
    // 1/9 this is 0.04 × 9 = 0.36, from which the squares already taken are subtracted.
    const double root = required / request.riskFactor;
    return root * root / request.lambda2 - taken;
}

double Part(const InverseRequest& request, double tolerance) {
    return Probabilistic(request) ? tolerance * tolerance : tolerance;
}

double RoundedToNanometres(double mm) {
    return std::round(mm * 1e6) / 1e6;
}

// Gives the adjusting link the deviations that make the closing link's the required ones, the
// other links being as `result` proposes (or as they are). False when its tolerance would not be
// positive.
bool FitAdjustingLink(const std::vector<ChainMember>& members, const InverseRequest& request,
                      InverseResult& result) {
    double taken = 0.0;
    double middles = 0.0;
    for (size_t k = 0; k < members.size(); ++k) {
        if (static_cast<int>(k) == request.adjusting) {
            continue;
        }
        const LinkProposal& link = result.links[k];
        // A proposal takes precedence over the link's present deviations, so fixed links enter as
        // they are and free ones as just proposed.
        const double upper = link.changed ? link.upperDev : members[k].upperDev;
        const double lower = link.changed ? link.lowerDev : members[k].lowerDev;
        taken += Part(request, upper - lower);
        middles += members[k].sign * (upper + lower) / 2.0;
    }
    const double room = Room(request, taken);
    // Links that overdraw the room make it negative; the clamp to zero keeps the root from giving
    // NaN, and the test below then refuses it.
    const double tolerance = Probabilistic(request) ? std::sqrt(std::fmax(room, 0.0)) : room;
    if (!(tolerance > kSmallest)) {
        // The adjusting link's proposal is still untouched here, so SolveOneGrade can try again
        // with a lower grade.
        return false;
    }
    const ChainMember& adjusting = members[request.adjusting];
    // The signed middles must add up to the required middle. As the sign is 1 or -1, multiplying
    // by it is the same as dividing. With +0.3 / -0.1 required the middle is 0.1; if the other
    // links give 0.04, a decreasing adjusting link gets -0.06.
    const double middle = adjusting.sign * ((request.upperDev + request.lowerDev) / 2.0 - middles);
    LinkProposal& link = result.links[request.adjusting];
    link.changed = true;
    link.adjusting = true;
    // An empty field marks the deviations as values of their own, not those of a tolerance field.
    link.field.clear();
    link.upperDev = RoundedToNanometres(middle + tolerance / 2.0);
    link.lowerDev = RoundedToNanometres(middle - tolerance / 2.0);
    return true;
}

bool IsOther(const InverseRequest& request, size_t k) {
    return request.free[k] && static_cast<int>(k) != request.adjusting;
}

double FixedLinksPart(const std::vector<ChainMember>& members, const InverseRequest& request) {
    double taken = 0.0;
    for (size_t k = 0; k < members.size(); ++k) {
        if (!request.free[k]) {
            taken += Part(request, members[k].Tolerance());
        }
    }
    return taken;
}

InverseStatus SolveEqual(const std::vector<ChainMember>& members, const InverseRequest& request,
                         InverseResult& result) {
    size_t freeCount = 0;
    for (bool isFree : request.free) {
        freeCount += isFree ? 1 : 0;
    }
    const double room = Room(request, FixedLinksPart(members, request));
    if (!(room > 0.0)) {
        return InverseStatus::kNoRoom;
    }
    // SolveInverse has already made sure that the adjusting link is free, so the count is at least
    // one.
    const double share = room / static_cast<double>(freeCount);
    const double tolerance = Probabilistic(request) ? std::sqrt(share) : share;
    // Whole micrometres either side of the middle, so that the deviations show as they are.
    result.equalTolerance = std::floor(tolerance * 500.0 + 1e-6) / 500.0;
    for (size_t k = 0; k < members.size(); ++k) {
        if (IsOther(request, k)) {
            LinkProposal& link = result.links[k];
            link.changed = true;
            link.upperDev = result.equalTolerance / 2.0;
            link.lowerDev = -result.equalTolerance / 2.0;
        }
    }
    // The adjusting link also receives what rounding down left over. In the worst case, 0.1 shared
    // by three free links gives 0.032 to each of two and 0.036 to the adjusting one.
    return FitAdjustingLink(members, request, result) ? InverseStatus::kSolved
                                                      : InverseStatus::kNoRoom;
}

std::string JsOf(const std::string& letters) {
    // The case of the first letter carries over: "H" leads to "JS", "h" and no letters to "js".
    // The cast is needed because isupper is undefined for negative char values.
    return !letters.empty() && std::isupper(static_cast<unsigned char>(letters[0])) ? "JS" : "js";
}

// The field of `grade` for a link: its own letters, or js when it has none or the host knows no
// field of its letters at that grade and size.
InverseStatus GiveGrade(const ChainMember& member, int grade, const IToleranceLookup& tolerances,
                        LinkProposal& link) {
    const std::string letters = FieldLetters(member.field);
    const std::string number = std::to_string(grade);
    // The order is the preference: for letters "H" and grade 7, H7 is looked up first and JS7 only
    // if H7 is not found.
    std::string fields[] = {(letters.empty() ? std::string("js") : letters) + number,
                            JsOf(letters) + number};
    for (const std::string& field : fields) {
        double upper = 0.0, lower = 0.0;
        const FieldLookup found = tolerances.LookupDeviations(field, member.nominal, upper, lower);
        // A failed lookup ends the search at once; trying js instead would hide the failure behind
        // a different field.
        if (found == FieldLookup::kFailed) {
            return InverseStatus::kLookupFailed;
        }
        if (found == FieldLookup::kFound) {
            link.changed = true;
            link.field = field;
            link.upperDev = upper;
            link.lowerDev = lower;
            return InverseStatus::kSolved;
        }
    }
    return InverseStatus::kFieldUnknown;
}

double RequiredUnits(const std::vector<ChainMember>& members, const InverseRequest& request,
                     InverseResult& result) {
    double units = 0.0;
    for (size_t k = 0; k < members.size(); ++k) {
        if (request.free[k]) {
            // The adjusting link is counted as well, since it needs its part of the room. The
            // units are stored even when the room turns out to be used up.
            result.links[k].units = ToleranceUnitUm(members[k].nominal);
            units += Part(request, result.links[k].units);
        }
    }
    const double room = Room(request, FixedLinksPart(members, request));
    if (!(room > 0.0)) {
        // Zero tells SolveOneGrade that there is no room; it is not a usable number of units.
        return 0.0;
    }
    // Tolerances in micrometres, as the units are.
    return Probabilistic(request) ? std::sqrt(room * 1e6 / units) : room * 1e3 / units;
}

InverseStatus SolveOneGrade(const std::vector<ChainMember>& members, const InverseRequest& request,
                            const IToleranceLookup& tolerances, InverseResult& result) {
    result.requiredUnits = RequiredUnits(members, request, result);
    if (!(result.requiredUnits > 0.0)) {
        return InverseStatus::kNoRoom;
    }
    bool othersFree = false;
    for (size_t k = 0; k < members.size(); ++k) {
        othersFree = othersFree || IsOther(request, k);
    }
    // The adjusting link alone is free: it takes what is left, no grade is given.
    if (!othersFree) {
        // Success on this path leaves `grade` at 0.
        return FitAdjustingLink(members, request, result) ? InverseStatus::kSolved
                                                          : InverseStatus::kNoRoom;
    }
    // The grade nearest below the units; a lower one when the host's rounded tolerances leave
    // the adjusting link nothing.
    for (int grade = GradeAtMost(result.requiredUnits); grade >= kFirstUnitGrade; --grade) {
        // Each round overwrites the fields and deviations of the round before, so nothing of a
        // higher grade that did not fit remains.
        for (size_t k = 0; k < members.size(); ++k) {
            if (!IsOther(request, k)) {
                continue;
            }
            const InverseStatus given = GiveGrade(members[k], grade, tolerances, result.links[k]);
            if (given != InverseStatus::kSolved) {
                // Recorded for a failed lookup as well as for an unknown field.
                result.faultMember = static_cast<int>(k);
                return given;
            }
        }
        if (FitAdjustingLink(members, request, result)) {
            result.grade = grade;
            return InverseStatus::kSolved;
        }
    }
    // Also reached without a single round when the units allow no grade as high as
    // kFirstUnitGrade.
    return InverseStatus::kNoGrade;
}

bool RequestIsSound(const std::vector<ChainMember>& members, const InverseRequest& request) {
    const bool limits = std::isfinite(request.upperDev) && std::isfinite(request.lowerDev) &&
                        request.upperDev > request.lowerDev;
    const bool constants =
        !Probabilistic(request) || (request.riskFactor > 0.0 && request.lambda2 > 0.0);
    // Equal sizes are what permits indexing `free` by member everywhere above. The comparisons
    // with zero also turn down NaN constants.
    return limits && constants && request.free.size() == members.size();
}

}  // namespace

std::vector<bool> DefaultFreeLinks(const std::vector<ChainMember>& members) {
    std::vector<bool> free;
    for (const ChainMember& member : members) {
        // One typed deviation is enough to keep a link fixed, even if it names a tolerance field.
        const bool typed = (member.fixedMask & (kFixedUpperDev | kFixedLowerDev)) != 0;
        free.push_back(!member.field.empty() && !typed);
    }
    return free;
}

int DefaultAdjustingLink(const std::vector<ChainMember>& members, const std::vector<bool>& free) {
    int largest = -1;
    for (size_t k = 0; k < members.size() && k < free.size(); ++k) {
        // The strict comparison keeps the first of several equally large links.
        if (free[k] && (largest < 0 || members[k].nominal > members[largest].nominal)) {
            largest = static_cast<int>(k);
        }
    }
    return largest;
}

void ClearValuesKeepingNominal(CChainLink& link) {
    // Both values are read before ClearValues and put back after it; the fixed flag is added to
    // whatever mask the call leaves.
    const double nominal = link.nominal;
    const uint32_t nominalFixed = link.fixedMask & kFixedNominal;
    link.ClearValues();
    link.nominal = nominal;
    link.fixedMask |= nominalFixed;
}

// The checks run in this order because `free[adjusting]` may be read only once the sizes are known
// to match and the index is in range. Use the proposals only with kSolved: after another status
// the links may hold those of an attempt that did not work out.
InverseResult SolveInverse(const std::vector<ChainMember>& members, const InverseRequest& request,
                           const IToleranceLookup& tolerances) {
    InverseResult result;
    result.links.resize(members.size());
    if (!RequestIsSound(members, request)) {
        result.status = InverseStatus::kBadRequest;
    } else if (request.adjusting < 0 || request.adjusting >= static_cast<int>(members.size()) ||
               !request.free[request.adjusting]) {
        result.status = InverseStatus::kAdjustingNotFree;
    } else if (request.method == InverseMethod::kEqualTolerances) {
        result.status = SolveEqual(members, request, result);
    } else {
        result.status = SolveOneGrade(members, request, tolerances, result);
    }
    return result;
}

}  // namespace dimchain::analysis
