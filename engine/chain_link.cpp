/*
 * Completes a chain link's nominal and deviations from the sources at hand. ApplyValues fills only
 * what is unset, then derives the tolerance and marks the link valid. Values already set win over
 * its arguments, so ClearValues has to run first when they are to be replaced. Bits in `fixedMask`
 * are added for arguments used with `byUser` set.
 */
#include "engine/chain_link.h"

#include <cmath>

namespace dimchain {

void CChainLink::ClearValues() {
    fixedMask = 0;
    nominal = kNotSet;
    upperDev = kNotSet;
    lowerDev = kNotSet;
    quality.clear();
    tolerance = 0.0;
    damagedLine.reset();
    fieldUnresolved = false;
}

double CChainLink::GetNominal(int isSigned) const {
    return isSigned != 0 ? nominal : std::fabs(nominal);
}

// A failed lookup leaves the deviations and the mark as they were.
bool CChainLink::TakeDeviationsOfField(const std::string& field,
                                       const IToleranceLookup& tolerances) {
    // The lookup writes to copies, so a failure cannot leave half-changed deviations behind.
    double up = upperDev;
    double low = lowerDev;
    const FieldLookup found = tolerances.LookupDeviations(field, std::fabs(nominal), up, low);
    if (found == FieldLookup::kFailed) {
        return false;
    }
    // An unresolved field gives zero deviations and sets the mark, yet still counts as success.
    upperDev = found == FieldLookup::kFound ? up : 0.0;
    lowerDev = found == FieldLookup::kFound ? low : 0.0;
    fieldUnresolved = found == FieldLookup::kUnresolved;
    return true;
}

bool CChainLink::ApplyValues(double nominalArg, double upperArg, double lowerArg,
                             const std::string& qualityArg, int byUser,
                             const IToleranceLookup& tolerances, const std::string& defaultField) {
    if (!IsSet(nominal)) {
        if (IsSet(nominalArg)) {
            nominal = nominalArg;
            if (byUser != 0) {
                fixedMask |= kFixedNominal;
            }
        } else {
            // A measured length is stored negative: 25 becomes -25, which GetNominal(1) returns as
            // it is and GetNominal(0) as 25.
            nominal = -Length(measureVector);
            fixedMask &= ~kFixedNominal;
        }
    }
    // One missing deviation is enough to enter. The link's own quality comes first, then
    // `qualityArg`, then the explicit pair, then the default field.
    if (!IsSet(upperDev) || !IsSet(lowerDev)) {
        constexpr uint32_t kDeviationBits = kFixedUpperDev | kFixedLowerDev;
        // A file may fix one deviation only; the other is completed below, and the fixed one
        // must come out as the file gave it (and stay marked, so that a save writes it again).
        const uint32_t keptBits = fixedMask & kDeviationBits;
        const double keptUpper = upperDev;
        const double keptLower = lowerDev;
        bool looked = true;
        if (!quality.empty()) {
            looked = TakeDeviationsOfField(quality, tolerances);
        } else if (!qualityArg.empty()) {
            quality = qualityArg;
            if (byUser != 0) {
                fixedMask |= kFixedQuality;
            }
            fixedMask &= ~kDeviationBits;
            looked = TakeDeviationsOfField(quality, tolerances);
        } else if (IsSet(upperArg) && IsSet(lowerArg)) {
            upperDev = upperArg;
            lowerDev = lowerArg;
            fieldUnresolved = false;
            if (byUser != 0) {
                fixedMask |= kDeviationBits;
            }
            fixedMask &= ~kFixedQuality;
        } else {
            fixedMask &= ~(kFixedQuality | kDeviationBits);
            quality = defaultField;
            looked = TakeDeviationsOfField(quality, tolerances);
        }
        // `valid` and `tolerance` keep their old values here, but the nominal may already have
        // been filled in.
        if (!looked) {
            return false;
        }
        // With a fixed upper deviation of 0.2 and a field giving 0.1 and -0.1, the link ends with
        // 0.2 and -0.1, so its tolerance is 0.3.
        if ((keptBits & kFixedUpperDev) != 0 && IsSet(keptUpper)) {
            upperDev = keptUpper;
            fixedMask |= kFixedUpperDev;
        }
        if ((keptBits & kFixedLowerDev) != 0 && IsSet(keptLower)) {
            lowerDev = keptLower;
            fixedMask |= kFixedLowerDev;
        }
    }
    tolerance = upperDev - lowerDev;
    valid = 1;
    return true;
}

}  // namespace dimchain
