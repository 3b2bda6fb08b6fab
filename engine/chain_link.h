// One link of a dimension chain: a size taken from one drawing object, with its tolerance.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/tolerance_lookup.h"

namespace dimchain {

// A nominal or deviation without a value holds positive infinity; an argument equal to it is "not
// given". A negative nominal means the link has no explicit nominal: its absolute value is the
// length measured in the drawing.
inline constexpr double kNotSet = std::numeric_limits<double>::infinity();
inline bool IsSet(double value) {
    return std::isfinite(value);
}

// Bits of CChainLink::fixedMask: the values the user fixed by hand.
enum FixedBit : uint32_t {
    kFixedNominal = 1u << 0,
    kFixedQuality = 1u << 1,
    kFixedUpperDev = 1u << 2,
    kFixedLowerDev = 1u << 3,
};

// Host object kinds a link can be taken from.
inline constexpr int kKindSegment = 1;
inline constexpr int kKindLinearDimension = 9;

class CChainLink {
public:
    double nominal = kNotSet;
    std::string name;
    int hostRef = 0;
    std::string quality;
    double upperDev = kNotSet;
    double lowerDev = kNotSet;
    double tolerance = 0.0;
    int sign = 0;
    int valid = 1;
    Vec2 basePoint;
    Vec2 measureVector;
    int objectKind = 0;
    uint32_t fixedMask = 0;
    // The calculation file's line of a link that line could not be read from: the link is not
    // valid, and a save writes the line back as it stood, so that nothing of it is lost.
    std::optional<std::string> damagedLine;
    // The deviations were to come from the tolerance field, and the host could not resolve it
    // (a fit such as H7/g6, a typo, a field outside its tables): they hold 0.0 and 0.0 without
    // meaning that the link is exact. Set and cleared by ApplyValues whenever it takes
    // deviations; a calculation refuses such a link, and write-back leaves its text alone.
    bool fieldUnresolved = false;

    // Forgets every value (nominal, field, deviations, fixed marks, a damaged line); name,
    // reference, geometry stay.
    void ClearValues();
    void CopyValues(const CChainLink& other) { *this = other; }
    double GetNominal(int isSigned) const;

    // Fills what the link lacks: the nominal from the argument or the measured length, the
    // deviations from the link's tolerance field, the field argument, the deviation arguments or
    // `defaultField`, fields being looked up in `tolerances`. `byUser` marks what it sets as fixed.
    // Deviations fixed by the user keep their values whatever completes the other one. False when
    // the lookup failed: the link keeps what it had, is not made valid, and the caller tells the
    // user.
    bool ApplyValues(double nominalArg, double upperArg, double lowerArg,
                     const std::string& qualityArg, int byUser, const IToleranceLookup& tolerances,
                     const std::string& defaultField);

private:
    bool TakeDeviationsOfField(const std::string& field, const IToleranceLookup& tolerances);
};

}  // namespace dimchain
