/*
 * Checks how a calculation keeps its own links in step with those of its solver when links are
 * removed, searched for by host reference, handed over or read back as views. The closing key
 * names the link whose size is computed from the others. A view of that link is not valid until a
 * recalculation has succeeded.
 */
#include "engine/chain_calc.h"

#include <gtest/gtest.h>

#include "tests/support/chain_builder.h"

namespace dimchain {
namespace {

using testing::AddDimensionLink;

class ChainCalcTest : public ::testing::Test {
protected:
    CChainCalc calc;
};

TEST_F(ChainCalcTest, NewCalculationIsEmpty) {
    EXPECT_TRUE(calc.links.Empty());
    EXPECT_TRUE(calc.closingKey.empty());
    EXPECT_EQ(calc.calculated, 0);
    EXPECT_EQ(calc.modified, 0);
    EXPECT_EQ(calc.lastIndex, 0);
}

// Removing the closing link drops the closing key and the calculated mark. The document path stays
// while another link remains and is cleared with the last one.
TEST_F(ChainCalcTest, RemovingLinksClearsClosingKeyAndDocumentPath) {
    calc.docPath = "/drawings/shaft.dxf";
    AddDimensionLink(calc, "z", 0, 10);
    AddDimensionLink(calc, "a", 0, 30);
    calc.closingKey = "z";
    calc.calculated = 1;
    calc.RemoveLink("z");
    EXPECT_TRUE(calc.closingKey.empty());
    EXPECT_EQ(calc.calculated, 0);
    EXPECT_EQ(calc.modified, 1);
    EXPECT_EQ(calc.solver.links.Find("z"), nullptr);
    EXPECT_EQ(calc.docPath, "/drawings/shaft.dxf");
    calc.RemoveLink("a");
    EXPECT_TRUE(calc.docPath.empty());

    // Reset first, because the removals above have already set the mark.
    calc.modified = 0;
    calc.RemoveLink("missing");  // still counts as a change
    EXPECT_EQ(calc.modified, 1);
}

TEST_F(ChainCalcTest, FindByObjectWalksInStoreOrder) {
    AddDimensionLink(calc, "a", 0, 10).hostRef = 5;
    AddDimensionLink(calc, "b", 0, 10).hostRef = 6;
    CChainLink out;
    EXPECT_EQ(calc.FindByObject(6, out), 1);
    EXPECT_EQ(out.hostRef, 6);
    EXPECT_EQ(calc.FindByObject(99, out), 0);
    EXPECT_EQ(out.hostRef, 6);  // the last link walked
}

TEST_F(ChainCalcTest, DimensionAcrossTheChainIsRemoved) {
    AddDimensionLink(calc, "a", 0, 10);
    EXPECT_EQ(calc.PassToSolver("a", 0), kLinkTaken);
    CChainLink& vertical = calc.links.FindOrCreate("b");
    vertical.objectKind = kKindLinearDimension;
    // This vector is at right angles to link a, which was handed over first. The refusal also
    // erases b from the calculation's links, while the solver keeps a.
    vertical.measureVector = {0, 10};
    vertical.nominal = -10;
    calc.modified = 0;
    EXPECT_EQ(calc.PassToSolver("b", 0), kLinkNotParallel);
    EXPECT_FALSE(calc.links.Contains("b"));
    EXPECT_EQ(calc.modified, 1);
    EXPECT_NE(calc.solver.links.Find("a"), nullptr);
}

// Unlike a link across the chain, an invalid one is refused but stays in the calculation's links.
TEST_F(ChainCalcTest, InvalidOrMissingLinkIsNotHandedOver) {
    AddDimensionLink(calc, "a", 0, 10).valid = 0;
    EXPECT_EQ(calc.PassToSolver("a", 1), kLinkKindIgnored);
    EXPECT_EQ(calc.PassToSolver("missing", 1), kLinkKindIgnored);
    EXPECT_TRUE(calc.solver.links.Empty());
    EXPECT_TRUE(calc.solver.closingKey.empty());
    EXPECT_TRUE(calc.links.Contains("a"));
}

TEST_F(ChainCalcTest, ViewOfTheClosingLinkBeforeAndAfterCalculation) {
    AddDimensionLink(calc, "z", 0, 10).quality = "H7";
    AddDimensionLink(calc, "a", 0, 30);
    AddDimensionLink(calc, "b", 10, 30);
    calc.closingKey = "z";
    CChainLink view;
    calc.GetLinkView("z", view);
    EXPECT_EQ(view.valid, 0);

    CalcOptions options;
    options.spread = 0.0001;
    const RecalcResult result = calc.Recalculate(options);
    ASSERT_EQ(calc.calculated, 1) << ::testing::PrintToString(result.messages);
    calc.GetLinkView("z", view);
    // The closing size is 30 for a minus 20 for b, which is 10. Its H7 does not appear in the view
    // once the size is computed.
    EXPECT_EQ(view.valid, 1);
    EXPECT_EQ(view.sign, 1);
    EXPECT_TRUE(view.quality.empty());
    EXPECT_NEAR(view.nominal, 10.0, 1e-12);

    calc.GetLinkView("b", view);
    // The direction of b is carried by the sign alone; its nominal stays positive, 30 - 10 = 20.
    EXPECT_EQ(view.sign, -1);
    EXPECT_NEAR(view.nominal, 20.0, 1e-12);  // measured along the axis
}

TEST_F(ChainCalcTest, ViewOfAnUnknownKeyMergesTheDefaultRecord) {
    // Set by hand to reach the view of a finished calculation without solving anything.
    calc.calculated = 1;
    CChainLink view;
    view.name = "caller's";
    calc.GetLinkView("nobody", view);
    EXPECT_EQ(view.name, "caller's");
    EXPECT_EQ(view.nominal, 0.0);  // |start - end| of the default record
    EXPECT_EQ(view.upperDev, 0.0);
    EXPECT_EQ(view.sign, 0);
}

}  // namespace
}  // namespace dimchain
