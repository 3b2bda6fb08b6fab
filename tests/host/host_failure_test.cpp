// Every guarded host call: a failing call is caught, the host's error is reset where the library
// does so, and the user sees the message of the place that failed.
#include <gtest/gtest.h>

#include <functional>

#include "common/tune_settings.h"
#include "engine/messages.h"
#include "files/calc_file_io.h"
#include "host/calc_settings.h"
#include "host/dimension_reader.h"
#include "host/helpers.h"
#include "host/host_link.h"
#include "host/host_messages.h"
#include "host/picking.h"
#include "host/write_back.h"
#include "tests/host/drawing_fixture.h"
#include "tests/host/failing_host.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

namespace dimchain {
namespace {

constexpr int kAuto = nimbor::kTextAutoNominal, kField = nimbor::kTextToleranceField;

class HostFailureTest : public testing::DrawingTest {
public:
    HostFailureTest() : failing(app) {
        a = AddDimension(0, 30, 20, Lines(kAuto | kField, {"h7"}));
        b = AddDimension(10, 30, 10, Lines(kAuto, {}));
        Pick({a});
        HostLink().Attach(&failing);
        TuneSettings().bLightChain = 0;  // one failing call at a time
    }

    testing::FailingHost failing;
    testing::ScratchDir dir;
    int a, b;
};

struct FailureCase {
    const char* operation;
    const char* what;
    std::function<void(HostFailureTest&)> run;
    std::vector<std::string> messages;
    bool resets;
};

TEST_F(HostFailureTest, EachGuardedCallShowsItsMessage) {
    const std::string host = msg::kHostFailure;
    const std::vector<FailureCase> cases = {
        {"ExistsObject",
         "reading an object",
         [](HostFailureTest& t) {
             CChainLink link;
             link.hostRef = t.a;
             ReadObjectIntoLink(nullptr, link);
         },
         {host},
         true},
        {"GetToleranceDeviations",
         "completing a link's values",
         [](HostFailureTest& t) {
             t.Pick({t.b});
             EXPECT_FALSE(IsSet(t.LinkOf(t.b).upperDev));  // kept in the chain, without values
             t.calc.RemoveLink(t.TagOf(t.b));
         },
         {msg::kHostFailureValues},
         true},
        {"GetObjectParams",
         "asking the kind of a picked object",
         [](HostFailureTest& t) { t.Pick({t.b}); },
         {host, msg::kWrongObjectKind},
         false},
        {"CreateAttribute is reached through the attribute manager",
         "tagging a picked object",
         [](HostFailureTest& t) {
             t.failing.failing = "GetAttributeManager";
             t.Pick({t.b});
         },
         {host},
         true},
        {"LightObject",
         "highlighting the chain",
         [](HostFailureTest& t) {
             auto doc = t.failing.GetActiveDocument();
             HLPLightChain(*doc, t.calc, 1, false);
         },
         {msg::kLightChainFailure},
         false},
        {"SelectObject",
         "marking a link's object",
         [](HostFailureTest& t) { HLPLightObj(t.a, false); },
         {msg::kLightObjFailure},
         false},
        {"SetObjectParams",
         "writing a link into its dimension",
         [](HostFailureTest& t) {
             CChainLink view = t.LinkOf(t.a);
             WriteLinkToDimension(nullptr, view);
         },
         {host},
         true},
        {"CreateIterator",
         "opening a calculation file",
         [](HostFailureTest& t) {
             const std::string path = t.dir.File("c.clc");
             SaveToFile(t.calc, path);
             CChainCalc opened;
             EXPECT_FALSE(LoadFromFile(opened, path));
         },
         {host},
         true},
        {"FindObjectAt",
         "the pick callback",
         [](HostFailureTest& t) { t.Pick({t.b}); },
         {host},
         true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.messages.clear();
        failing.resets = 0;
        failing.failing = c.operation;
        c.run(*this);
        failing.failing.clear();
        EXPECT_EQ(prompts.messages, c.messages);
        EXPECT_EQ(failing.resets > 0, c.resets);
    }
}

TEST_F(HostFailureTest, FailedLookupLeavesTheLinkWithoutDeviationsAndTheChainUncalculated) {
    const int z = AddDimension(0, 10, 10, Lines(kAuto, {}));
    Pick({z}, 1);
    failing.failing = "GetToleranceDeviations";
    Pick({b});
    failing.failing.clear();
    prompts.messages.clear();
    ShowMessages(calc.Recalculate(CalcOptionsOf(TuneSettings(), 0)));
    EXPECT_EQ(calc.calculated, 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].rfind(msg::kDeviationsMissing, 0), 0u) << prompts.messages[0];
}

// The host answers that it has no deviations for a field and then fails when asked why: the
// link's deviations stay unknown, so that the calculation names the link instead of counting it
// as exact.
TEST_F(HostFailureTest, FailureAfterAnUnresolvedFieldLeavesTheDeviationsUnknown) {
    const int fit = AddDimension(10, 30, 10, Lines(kAuto | kField, {"H7/g6"}));
    const int z = AddDimension(0, 10, 10, Lines(kAuto, {}));
    Pick({z}, 1);
    prompts.messages.clear();
    failing.failing = "GetHostError";
    Pick({fit});
    failing.failing.clear();
    EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kHostFailureValues});
    EXPECT_FALSE(IsSet(LinkOf(fit).upperDev));
    EXPECT_FALSE(IsSet(LinkOf(fit).lowerDev));
    const RecalcResult result = calc.Recalculate(CalcOptionsOf(TuneSettings(), 0));
    EXPECT_EQ(result.status, RecalcStatus::kDeviationsMissing);
    EXPECT_EQ(result.faultKeys, std::vector<std::string>{TagOf(fit)});
}

}  // namespace
}  // namespace dimchain
