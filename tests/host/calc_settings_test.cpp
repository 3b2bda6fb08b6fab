/*
 * Checks what CalcOptionsOf makes of the stored settings, including values out of range, and that
 * ShowMessages passes the messages of a result on in their order.
 */
#include "host/calc_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/c_number.h"
#include "tests/support/recording_prompts.h"

namespace dimchain {
namespace {

// The settings as stored and what the calculation is told of them.
struct OptionsCase {
    const char* what;
    // These four and dDisp are stored in the settings; riskFactor, lambda2 and decimals are what
    // must come out.
    int nMeth, dt, sqL, round;
    double dDisp;
    int silent;
    double riskFactor, lambda2;
    int decimals;
};

TEST(CalcSettingsTest, OptionsAreTheSettingsTheCalculationReads) {
    // λ² is 1 / sqL: 5 gives 0.2, while 0 is taken as 9 and gives 1/9 instead of a division by
    // zero. A dt of 42 has no entry and gives factor 0, and 99 decimals are cut to 20.
    const std::vector<OptionsCase> cases = {
        {"defaults", 0, 8, 9, 3, 0.0001, 0, 3.0, 1.0 / 9, 3},
        {"probabilistic, Simpson, risk 2.1 %", 1, 5, 6, 2, 0.01, 1, 2.3, 1.0 / 6, 2},
        {"uniform, no decimals", 1, 0, 3, 0, 0.5, 0, 1.0, 1.0 / 3, 0},
        // Hand-edited files: λ² stays finite and positive.
        {"distribution 5", 1, 8, 5, 3, 0.0001, 0, 3.0, 0.2, 3},
        {"distribution 0 counts as normal", 1, 8, 0, 3, 0.0001, 0, 3.0, 1.0 / 9, 3},
        {"risk index outside the table", 1, 42, 9, 3, 0.0001, 0, 0.0, 1.0 / 9, 3},
        {"too many decimals", 0, 8, 9, 99, 0.0001, 0, 3.0, 1.0 / 9, 20},
    };
    for (const OptionsCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTuneSettings settings;
        settings.nMeth = c.nMeth;
        settings.dt = c.dt;
        settings._dSqL = c.sqL;
        settings._csRound = c.round;
        settings.dDisp = c.dDisp;
        // Comes after the fields are set, so that dFactor, formatted below, belongs to this case.
        settings.UpdateDerived();
        const CalcOptions options = CalcOptionsOf(settings, c.silent);
        EXPECT_EQ(options.method, c.nMeth);
        EXPECT_DOUBLE_EQ(options.riskFactor, c.riskFactor);
        EXPECT_DOUBLE_EQ(options.lambda2, c.lambda2);
        // The distribution is passed on as stored, even 0; only λ² is corrected.
        EXPECT_EQ(options.distribution, c.sqL);
        EXPECT_EQ(options.spread, c.dDisp);
        EXPECT_EQ(options.decimals, c.decimals);
        EXPECT_EQ(options.silent, c.silent);
        // The factor's text comes out as every other number the settings format.
        EXPECT_EQ(FormatFixed(options.riskFactor, options.decimals),
                  settings.Format(settings.dFactor));
    }
}

TEST(CalcSettingsTest, MessagesAreShownInTheirOrder) {
    // Has to exist before ShowMessages runs, as it records what is shown.
    testing::RecordingPrompts prompts;
    RecalcResult result;
    result.messages = {"первое", "второе"};
    ShowMessages(result);
    EXPECT_EQ(prompts.messages, result.messages);
    prompts.messages.clear();
    ShowMessages(RecalcResult());
    EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
}  // namespace dimchain
