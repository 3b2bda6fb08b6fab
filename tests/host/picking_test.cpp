// Building chains by pointing at objects, through the host's point input and the pick callback.
#include "host/picking.h"

#include <gtest/gtest.h>

#include "common/tune_settings.h"
#include "engine/messages.h"
#include "host/calc_settings.h"
#include "host/host_messages.h"
#include "host/link_tags.h"
#include "tests/host/drawing_fixture.h"

namespace dimchain {
namespace {

constexpr int kAuto = nimbor::kTextAutoNominal, kField = nimbor::kTextToleranceField,
              kDev = nimbor::kTextDeviations;

struct CountingListener : IPickListener {
    void RefreshList() override { ++refreshes; }
    void RebuildReportIfOpen() override { ++rebuilds; }
    int refreshes = 0;
    int rebuilds = 0;
};

// A stepped shaft 60 long: the overall length, steps of 20 (H7 with its deviations written), 25
// (js6) and 10 (the default field H14), and the closing gap of 5 at the end.
class PickingTest : public testing::DrawingTest {
protected:
    PickingTest() {
        overall = AddDimension(0, 60, 30, Lines(kAuto | kDev, {"+0,1", "-0,05"}));
        step20 = AddDimension(0, 20, 10, Lines(kField | kDev, {"20", "H7", "+0,021", "0"}));
        step25 = AddDimension(20, 45, 10, Lines(kAuto | kField, {"js6"}));
        step10 = AddDimension(45, 55, 10, Lines(kAuto, {}));
        gap = AddDimension(55, 60, 10, Lines(kAuto, {}));
        SetPickListener(&listener);
    }

    CChainLink View(int objectRef) {
        CChainLink view;
        for (const std::string& key : calc.links.Keys()) {
            if (calc.links.Find(key)->hostRef == objectRef) {
                calc.GetLinkView(key, view);
            }
        }
        return view;
    }

    int overall, step20, step25, step10, gap;
    CountingListener listener;
};

TEST_F(PickingTest, ChainPickedPointByPointIsCalculatedByBothMethods) {
    Pick({overall, step20, step25, step10});
    Pick({gap}, 1);
    ASSERT_EQ(calc.links.Size(), 5u);
    EXPECT_EQ(calc.closingKey, TagOf(gap));
    EXPECT_EQ(LinkOf(overall).name, "A1");
    EXPECT_EQ(LinkOf(step10).name, "A4");
    EXPECT_EQ(LinkOf(gap).name, "A5");
    EXPECT_EQ(calc.docPath, "/drawings/shaft.dxf");
    EXPECT_EQ(driver.Prompts().front(), msg::kPickLinkPrompt);
    EXPECT_EQ(driver.Prompts().back(), msg::kPickClosingPrompt);
    EXPECT_EQ(listener.refreshes, 5);

    // Z = 60 - 20 - 25 - 10. Middles: +0.025, +0.0105, 0, +0.18 (H14 at 10 is +0.36 / 0);
    // tolerances 0.15, 0.021, 0.013, 0.36.
    ShowMessages(calc.Recalculate(CalcOptionsOf(TuneSettings(), 0)));
    ASSERT_EQ(calc.calculated, 1) << ::testing::PrintToString(prompts.messages);
    CChainLink z = View(gap);
    EXPECT_NEAR(z.nominal, 5.0, 1e-9);
    EXPECT_NEAR(z.upperDev, 0.1065, 1e-9);
    EXPECT_NEAR(z.lowerDev, -0.4375, 1e-9);
    EXPECT_EQ(View(overall).sign, 1);
    EXPECT_EQ(View(step25).sign, -1);

    TuneSettings().nMeth = 1;
    ShowMessages(calc.Recalculate(CalcOptionsOf(TuneSettings(), 0)));
    z = View(gap);
    // T = 3 * sqrt((0.15^2 + 0.021^2 + 0.013^2 + 0.36^2) / 9) = sqrt(0.15271) = 0.3907813
    EXPECT_NEAR(z.upperDev, -0.1655 + 0.3907813 / 2, 1e-7);
    EXPECT_NEAR(z.lowerDev, -0.1655 - 0.3907813 / 2, 1e-7);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PickingTest, PickingTheSameDimensionTwiceReadsTheSameLinkAgain) {
    Pick({step20, step20});
    EXPECT_EQ(calc.links.Size(), 1u);
    EXPECT_EQ(TagCount(), 1);
    EXPECT_EQ(LinkOf(step20).name, "A1");
}

TEST_F(PickingTest, DimensionTaggedByAnEarlierCalculationBringsBackItsKey) {
    Pick({step20, step25});
    const std::string oldKey = TagOf(step25);
    calc = CChainCalc();
    Pick({overall, step25});
    EXPECT_EQ(calc.links.Size(), 2u);
    EXPECT_TRUE(calc.links.Contains(oldKey));
    // A key this calculation does not know is named from the counter: one link before it, so A2.
    EXPECT_EQ(calc.links.Find(oldKey)->name, "A2");
    EXPECT_EQ(calc.lastIndex, 2);
}

TEST_F(PickingTest, NamesOfFirstPicksFollowTheNumberOfLinks) {
    Pick({overall, step20, step25});
    calc.RemoveLink(TagOf(overall));
    Pick({step10});
    EXPECT_EQ(LinkOf(step10).name, "A3");
    EXPECT_EQ(LinkOf(step25).name, "A3");  // names need not be unique; keys are
    EXPECT_NE(TagOf(step10), TagOf(step25));
}

TEST_F(PickingTest, EveryPickInClosingModeBecomesTheClosingLink) {
    Pick({step10, gap}, 1);
    EXPECT_EQ(calc.closingKey, TagOf(gap));
}

TEST_F(PickingTest, EmptySpaceAndOtherObjects) {
    const int circle = drawing->AddObject(nimbor::model::ObjectKind::kCircle,
                                          nimbor::model::CircleGeometry{{200, 200}, 5});
    driver.QueuePoint(500, 500);  // nothing there
    driver.QueuePoint(205, 200);  // on the circle
    driver.QueueEnd();
    PickLinks(calc, 0);
    EXPECT_TRUE(calc.links.Empty());
    EXPECT_EQ(driver.CallbackResults(), (std::vector<int>{0, 1}));
    EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kWrongObjectKind});
    EXPECT_EQ(listener.refreshes, 1);
    EXPECT_EQ(TagOf(circle), "");
}

TEST_F(PickingTest, DimensionAcrossTheChainIsRemovedAgain) {
    const int vertical = AddVerticalDimension(80, 0, 30, Lines(kAuto, {}));
    Pick({step20, vertical});
    EXPECT_EQ(calc.links.Size(), 1u);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kDirectionMismatch});
    EXPECT_FALSE(TagOf(vertical).empty());  // the tag stays in the drawing
}

TEST_F(PickingTest, ChainIsLitWhilePickingAndAutomaticRecalculationRebuildsTheReport) {
    struct LitCounter : CountingListener {
        void RefreshList() override {
            CountingListener::RefreshList();
            int lit = 0;
            for (const auto& object : drawing->Objects()) {
                lit += object.lit ? 1 : 0;
            }
            litAtRefresh.push_back(lit);
        }
        nimbor::model::Drawing* drawing = nullptr;
        std::vector<int> litAtRefresh;
    } counter;
    counter.drawing = drawing.get();
    SetPickListener(&counter);
    TuneSettings().bAutoCalc = 1;
    Pick({overall, step20, step25, step10});
    Pick({gap}, 1);
    EXPECT_EQ(calc.calculated, 1);
    // Silent: the chain without its closing link is not calculated, and nobody is told.
    EXPECT_TRUE(prompts.messages.empty()) << ::testing::PrintToString(prompts.messages);
    EXPECT_EQ(counter.rebuilds, 5);
    // Each new link lights up with the chain before the list is refilled.
    EXPECT_EQ(counter.litAtRefresh, (std::vector<int>{1, 2, 3, 4, 5}));
    for (const auto& object : drawing->Objects()) {
        EXPECT_FALSE(object.lit) << object.ref;  // shown normally once the input ended
    }
}

TEST_F(PickingTest, RepickMovesTheLinkToAnotherObjectUnderTheSameName) {
    Pick({step20, step25});
    Pick({gap}, 1);
    const std::string closing = calc.closingKey;
    const int other = AddDimension(100, 105, 10, Lines(kAuto, {}));
    Click(step20);  // already in the chain: asked again
    Click(other);
    RepickLink(calc, closing);
    EXPECT_EQ(driver.Prompts().back(), msg::kRepickPrompt);
    EXPECT_EQ(calc.links.Size(), 3u);
    EXPECT_EQ(LinkOf(other).name, "A3");
    EXPECT_EQ(calc.closingKey, TagOf(other));
    EXPECT_FALSE(calc.links.Contains(closing));
}

TEST_F(PickingTest, RepickEndedWithoutAPointChangesNothing) {
    Pick({step20});
    const std::string key = TagOf(step20);
    driver.QueueEnd();
    RepickLink(calc, key);
    EXPECT_EQ(LinkOf(step20).name, "A1");
    EXPECT_EQ(calc.modified, 1);
    calc.modified = 0;
    driver.QueueEnd();
    RepickLink(calc, key);
    EXPECT_EQ(calc.modified, 0);
}

// A copy of a picked dimension carries its tag: picking it moves the link to the copy, and the
// light with it.
TEST_F(PickingTest, PickedCopyOfALinkTakesItsLightOver) {
    struct LitAtRefresh : CountingListener {
        void RefreshList() override {
            std::vector<int> refs;
            for (const auto& object : drawing->Objects()) {
                if (object.lit) {
                    refs.push_back(object.ref);
                }
            }
            lit.push_back(refs);
        }
        nimbor::model::Drawing* drawing = nullptr;
        std::vector<std::vector<int>> lit;
    } counter;
    counter.drawing = drawing.get();
    SetPickListener(&counter);
    Pick({step20, step25});
    const int copy = AddDimension(0, 20, 40, Lines(kAuto, {}));
    CChainLink scratch;
    TagObject(scratch, copy, TagOf(step20));
    counter.lit.clear();
    Pick({copy, step10});
    ASSERT_EQ(calc.links.Size(), 3u);
    EXPECT_EQ(LinkOf(copy).name, "A1");
    EXPECT_EQ(counter.lit, (std::vector<std::vector<int>>{{step25, copy}, {step25, step10, copy}}));
}

}  // namespace
}  // namespace dimchain
