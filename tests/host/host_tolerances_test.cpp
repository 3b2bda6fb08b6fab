/*
 * Checks what becomes of the host's answer when deviations are looked up for a tolerance field.
 * The fixture's host knows one field, H7 at 20.0, and counts how often its error state is queried
 * and reset. The first test calls CHostTolerances directly and compares outcome, outputs and
 * counters. The other two go one level up through ApplyValuesFromHost, which fills a chain link
 * and reports a failure to the user through prompts.
 */
#include "host/host_tolerances.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/tune_settings.h"
#include "engine/messages.h"
#include "host/host_link.h"
#include "tests/support/engine_fixture.h"

namespace dimchain {
namespace {

class HostTolerancesTest : public testing::EngineTest {
protected:
    HostTolerancesTest() { host.Define("H7", 20.0, 0.021, 0.0); }
};

// What the host's answer turns into, and what the lookup does to the host's error state.
struct LookupCase {
    const char* what;
    const char* field;
    bool hostThrows;
    bool connected;
    FieldLookup outcome;
    double upper, lower;  // 9.0 where the outputs stay untouched
    int errorQueries, errorResets;
};

TEST_F(HostTolerancesTest, HostAnswersBecomeLookupOutcomes) {
    const std::vector<LookupCase> cases = {
        {"known field", "H7", false, true, FieldLookup::kFound, 0.021, 0.0, 0, 0},
        {"field the host does not know", "X5", false, true, FieldLookup::kUnresolved, 0.0, 0.0, 1,
         1},
        {"failing host", "H7", true, true, FieldLookup::kFailed, 9.0, 9.0, 0, 0},
        {"no connection", "H7", false, false, FieldLookup::kFailed, 9.0, 9.0, 0, 0},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        host.throwOnLookup = c.hostThrows;
        // One host serves every row, so its counters start from zero each time.
        host.errorQueries = host.errorResets = 0;
        if (!c.connected) {
            HostLink().Release();
        }
        // No lookup here yields 9.0, so outputs left alone can be told from the 0.0/0.0 of an
        // unresolved field.
        double upper = 9.0, lower = 9.0;
        EXPECT_EQ(CHostTolerances().LookupDeviations(c.field, 20.0, upper, lower), c.outcome);
        EXPECT_EQ(upper, c.upper);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(host.errorQueries, c.errorQueries);
        EXPECT_EQ(host.errorResets, c.errorResets);
        // Undoes the Release of a row without a connection, so that the next row starts attached.
        HostLink().Attach(&host);
    }
    EXPECT_EQ(host.lastReserved, 1);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(HostTolerancesTest, LinkValuesTakeTheSettingsDefaultField) {
    TuneSettings().csQual = "H7";
    CChainLink link;
    link.measureVector = {20.0, 0.0};
    link.valid = 0;
    // Neither nominal nor field is passed: 20.0 can come only from measureVector and H7 only from
    // csQual. The deviation 0.021 shows that both reached the lookup.
    EXPECT_TRUE(ApplyValuesFromHost(link, kNotSet, kNotSet, kNotSet, std::string(), 0));
    EXPECT_EQ(link.quality, "H7");
    EXPECT_EQ(link.upperDev, 0.021);
    EXPECT_EQ(link.valid, 1);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(HostTolerancesTest, HostFailureLeavesDeviationsUnsetResetsTheHostAndTellsTheUser) {
    host.throwOnLookup = true;
    CChainLink link;
    link.valid = 0;
    EXPECT_FALSE(ApplyValuesFromHost(link, 20.0, kNotSet, kNotSet, "H7", 0));
    EXPECT_EQ(link.nominal, 20.0);
    EXPECT_FALSE(IsSet(link.upperDev));
    EXPECT_EQ(link.valid, 0);
    // A throwing host gets no reset from LookupDeviations itself, as the table above shows, so
    // this one comes from ApplyValuesFromHost.
    EXPECT_EQ(host.errorResets, 1);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kHostFailureValues});
}

}  // namespace
}  // namespace dimchain
