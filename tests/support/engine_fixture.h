// A fixture for core tests: default settings, a recording prompt service and a host that answers
// tolerance lookups.
#pragma once

#include <gtest/gtest.h>

#include "common/tune_settings.h"
#include "tests/support/fake_host.h"
#include "tests/support/recording_prompts.h"

namespace dimchain::testing {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        TuneSettings() = CTuneSettings();
        TuneSettings().Load("/nonexistent-directory/DimChain.cfg");
    }

    RecordingPrompts prompts;
    FakeToleranceHost host;
};

}  // namespace dimchain::testing
