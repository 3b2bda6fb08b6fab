/*
 * Checks how a link completes its nominal size and deviations. Values already set are kept;
 * otherwise the nominal comes from the caller or the measured length. Missing deviations come from
 * a tolerance field, with the link's own field before the given one and the default last, though a
 * given pair of deviations is used before the default. The tolerance then becomes upper minus
 * lower and the link becomes valid, unless the lookup itself fails.
 */
#include "engine/chain_link.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/field_table.h"

namespace dimchain {
namespace {

using testing::FieldTable;

// Used as a starting mask so that bits left over from before a call would show.
constexpr uint32_t kAllFixed = kFixedNominal | kFixedQuality | kFixedUpperDev | kFixedLowerDev;

class ChainLinkTest : public ::testing::Test {
protected:
    ChainLinkTest() {
        // Each field is known at one nominal only. H14 is defined at 25, so the case below that
        // falls back to it at 20 expects zero deviations.
        fields.Define("H14", 25.0, 0.52, 0.0);
        fields.Define("h7", 20.0, 0.0, -0.021);
        fields.Define("H7", 20.0, 0.021, 0.0);
    }

    // Supplies the fixture's table and a usual default field, so that a test names only the values
    // it varies.
    bool Apply(CChainLink& link, double nominal, double upper, double lower,
               const std::string& quality, int byUser, const std::string& defaultField = "H14") {
        return link.ApplyValues(nominal, upper, lower, quality, byUser, fields, defaultField);
    }

    FieldTable fields;
};

TEST_F(ChainLinkTest, NothingGivenTakesMeasuredLengthAndDefaultField) {
    CChainLink link;
    // The nominal keeps the sign of the measured vector, -25, while H14 is looked up at 25 and
    // gives 0.52 and 0.
    link.measureVector = {-25.0, 0.0};
    link.fixedMask = kAllFixed;
    link.valid = 0;
    EXPECT_TRUE(Apply(link, kNotSet, kNotSet, kNotSet, "", 0));
    EXPECT_EQ(link.nominal, -25.0);
    EXPECT_EQ(link.quality, "H14");
    EXPECT_EQ(link.upperDev, 0.52);
    EXPECT_EQ(link.lowerDev, 0.0);
    EXPECT_EQ(link.tolerance, 0.52);
    EXPECT_EQ(link.fixedMask, 0u);
    EXPECT_EQ(link.valid, 1);
    // One lookup has to supply both deviations.
    EXPECT_EQ(fields.lookups, 1);
}

// The first values go into the call; the mask and the stored values are what the link must hold
// afterwards.
struct ByUserCase {
    const char* what;
    double nominal, upper, lower;
    std::string quality;
    uint32_t mask;
    std::string storedQuality;
    double storedUpper, storedLower;
};

// Only what the user gave and the link really used is marked fixed. With h7 that is the nominal
// and the quality, not the deviations taken from the field. A single deviation of 0.3 is dropped
// in favour of the default field, which leaves only the nominal fixed.
TEST_F(ChainLinkTest, ValuesGivenByTheUserAreMarkedFixed) {
    const std::vector<ByUserCase> cases = {
        {"deviations", 20.0, 0.1, -0.05, "", kFixedNominal | kFixedUpperDev | kFixedLowerDev, "",
         0.1, -0.05},
        {"tolerance field", 20.0, kNotSet, kNotSet, "h7", kFixedNominal | kFixedQuality, "h7", 0.0,
         -0.021},
        {"field wins over deviations", 20.0, 0.3, 0.2, "H7", kFixedNominal | kFixedQuality, "H7",
         0.021, 0.0},
        {"only one deviation: default field", 20.0, 0.3, kNotSet, "", kFixedNominal, "H14", 0.0,
         0.0},
    };
    for (const ByUserCase& c : cases) {
        SCOPED_TRACE(c.what);
        CChainLink link;
        link.fixedMask = kAllFixed;
        link.ClearValues();
        EXPECT_TRUE(Apply(link, c.nominal, c.upper, c.lower, c.quality, 1));
        EXPECT_EQ(link.nominal, c.nominal);
        EXPECT_EQ(link.fixedMask, c.mask);
        EXPECT_EQ(link.quality, c.storedQuality);
        EXPECT_EQ(link.upperDev, c.storedUpper);
        EXPECT_EQ(link.lowerDev, c.storedLower);
        EXPECT_DOUBLE_EQ(link.tolerance, c.storedUpper - c.storedLower);
    }
}

TEST_F(ChainLinkTest, ValuesAlreadySetAreKept) {
    CChainLink link;
    link.nominal = 12.0;
    link.upperDev = 0.2;
    link.lowerDev = 0.1;
    link.valid = 0;
    // All the arguments differ from the stored values, so any that got through would show. The
    // tolerance is still worked out again, 0.2 - 0.1 = 0.1.
    EXPECT_TRUE(Apply(link, 30.0, 0.5, 0.4, "H7", 1));
    EXPECT_EQ(link.nominal, 12.0);
    EXPECT_EQ(link.upperDev, 0.2);
    EXPECT_EQ(link.lowerDev, 0.1);
    EXPECT_DOUBLE_EQ(link.tolerance, 0.1);
    EXPECT_EQ(link.valid, 1);
    // With both deviations already set, the given H7 must not even be looked up.
    EXPECT_EQ(fields.lookups, 0);
}

TEST_F(ChainLinkTest, StoredFieldIsLookedUpAtTheAbsoluteNominal) {
    CChainLink link;
    link.nominal = -20.0;
    link.quality = "H7";
    // The stored H7 wins over both the given h7 and the given deviations; the lookup at 20 gives
    // 0.021.
    EXPECT_TRUE(Apply(link, kNotSet, 1.0, 2.0, "h7", 0));
    EXPECT_EQ(link.quality, "H7");
    EXPECT_EQ(link.upperDev, 0.021);
}

// An unknown field is not a failed lookup: the call succeeds with zero deviations and the link
// becomes valid.
TEST_F(ChainLinkTest, UnknownFieldGivesZeroDeviations) {
    CChainLink link;
    link.upperDev = kNotSet;
    EXPECT_TRUE(Apply(link, 20.0, kNotSet, kNotSet, "X5", 0));
    EXPECT_EQ(link.upperDev, 0.0);
    EXPECT_EQ(link.lowerDev, 0.0);
    EXPECT_EQ(link.valid, 1);
}

// Whether the link's deviations stand for a field the lookup could not resolve, after each way
// ApplyValues takes them.
struct UnresolvedCase {
    const char* what;
    double upper, lower;
    const char* field;
    const char* defaultField;
    bool unresolved;
};

TEST_F(ChainLinkTest, AFieldTheLookupCannotResolveIsMarkedOnTheLink) {
    // The mark follows the field really used. An empty field with IT14 as default is marked
    // because the default is unknown, while given deviations need no field and leave the mark
    // clear.
    const UnresolvedCase cases[] = {
        {"known field", kNotSet, kNotSet, "H7", "H14", false},
        {"fit of two fields", kNotSet, kNotSet, "H7/g6", "H14", true},
        {"typo", kNotSet, kNotSet, "X5", "H14", true},
        {"deviations given", 0.1, -0.1, "", "H14", false},
        {"unknown default field", kNotSet, kNotSet, "", "IT14", true},
        {"known default field", kNotSet, kNotSet, "", "H7", false},
    };
    for (const UnresolvedCase& c : cases) {
        SCOPED_TRACE(c.what);
        CChainLink link;
        link.fieldUnresolved = !c.unresolved;  // whatever it held before is replaced
        EXPECT_TRUE(Apply(link, 20.0, c.upper, c.lower, c.field, 0, c.defaultField));
        EXPECT_EQ(link.fieldUnresolved, c.unresolved);
        link.ClearValues();
        EXPECT_FALSE(link.fieldUnresolved);
    }
}

// A lookup that fails (the host did) completes nothing: the link keeps the values it had and is
// not made valid, whichever way the deviations were to come.
TEST_F(ChainLinkTest, FailedLookupLeavesTheDeviationsAsTheyWere) {
    struct FailureCase {
        const char* what;
        const char* storedField;
        const char* fieldArg;
        bool unresolvedBefore;
    };
    const FailureCase cases[] = {
        {"field of the link", "H7", "", true},
        {"field given", "", "H7", false},
        {"default field", "", "", true},
    };
    // From here each lookup reports failure, which is different from not knowing the field.
    fields.failing = true;
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        CChainLink link;
        link.valid = 0;
        link.quality = c.storedField;
        link.lowerDev = -0.1;  // one deviation only: the other is to be completed
        link.fieldUnresolved = c.unresolvedBefore;
        EXPECT_FALSE(Apply(link, 20.0, kNotSet, kNotSet, c.fieldArg, 0));
        // The nominal needs no lookup, so it is stored even though the call returns false.
        EXPECT_EQ(link.nominal, 20.0);
        EXPECT_FALSE(IsSet(link.upperDev));
        EXPECT_EQ(link.lowerDev, -0.1);
        EXPECT_EQ(link.tolerance, 0.0);
        EXPECT_EQ(link.valid, 0);
        // The cases start with the mark both set and clear, so a failure that forced it either way
        // would be caught.
        EXPECT_EQ(link.fieldUnresolved, c.unresolvedBefore);
    }
}

// Clearing resets the sizes, quality, tolerance and fixed mask, but the link must still be tied to
// the same host object and place.
TEST_F(ChainLinkTest, ClearValuesKeepsIdentityAndGeometry) {
    CChainLink link;
    link.name = "A1";
    link.hostRef = 7;
    link.basePoint = {1, 2};
    link.nominal = 5;
    link.quality = "H7";
    link.tolerance = 1;
    link.fixedMask = kAllFixed;
    link.ClearValues();
    EXPECT_EQ(link.name, "A1");
    EXPECT_EQ(link.hostRef, 7);
    EXPECT_EQ(link.basePoint.y, 2);
    EXPECT_FALSE(IsSet(link.nominal));
    EXPECT_TRUE(link.quality.empty());
    EXPECT_EQ(link.tolerance, 0.0);
    EXPECT_EQ(link.fixedMask, 0u);
}

}  // namespace
}  // namespace dimchain
