#include "nimbor/model/picking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace nimbor::model {
namespace {

// A small drawing: a horizontal segment, a horizontal dimension over it, a circle, an arc and a
// text, each far enough from the others that a pick radius of 1 reaches one of them only.
class PickingDrawing : public testing::Test {
protected:
    PickingDrawing() {
        segment = drawing.AddObject(ObjectKind::kSegment, SegmentGeometry{{0, 0}, {40, 0}});
        LinearDimensionGeometry dim;
        dim.extensionOrigin1 = {0, 0};
        dim.extensionOrigin2 = {40, 0};
        dim.dimensionLinePoint = {40, 15};
        dim.textPoint = {20, 17};
        dim.textHeight = 2.5;
        dim.text.flags = 0x1;  // the measured value only: "40", two characters
        dim.measurement = 40;
        dimension = drawing.AddObject(ObjectKind::kLinearDimension, dim);
        circle = drawing.AddObject(ObjectKind::kCircle, CircleGeometry{{100, 0}, 10});
        arc = drawing.AddObject(ObjectKind::kArc, ArcGeometry{{100, 50}, 10, 0, 90});
        text = drawing.AddObject(ObjectKind::kText, TextGeometry{{0, -30}, 5, 0, "ABCD"});
    }
    Drawing drawing{"picking.dxf"};
    int segment = 0, dimension = 0, circle = 0, arc = 0, text = 0;
};

struct PickCase {
    const char* what;
    Point at;
    const char* expected;  // the member naming the object, or "none"
};

class Picking : public PickingDrawing, public testing::WithParamInterface<PickCase> {
protected:
    int Expected(const std::string& name) const {
        if (name == "segment")
            return segment;
        if (name == "dimension")
            return dimension;
        if (name == "circle")
            return circle;
        if (name == "arc")
            return arc;
        if (name == "text")
            return text;
        return 0;
    }
};

TEST_P(Picking, FindsTheObjectUnderThePoint) {
    const PickCase& c = GetParam();
    EXPECT_EQ(FindObjectAt(drawing, c.at, 1.0), Expected(c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Picking,
    testing::Values(PickCase{"on the segment", {10, 0}, "segment"},
                    PickCase{"just within the radius of the segment", {10, -0.9}, "segment"},
                    PickCase{"beyond the segment's end", {42, 0}, "none"},
                    PickCase{"on the first extension line", {0.5, 7}, "dimension"},
                    PickCase{"on the second extension line", {40, 10}, "dimension"},
                    PickCase{"on the dimension line", {30, 15.5}, "dimension"},
                    PickCase{"inside the text box", {21, 17.5}, "dimension"},
                    PickCase{"above the text box", {20, 20.5}, "none"},
                    PickCase{"between dimension line and segment", {20, 8}, "none"},
                    PickCase{"on the circle's rim", {110.5, 0}, "circle"},
                    PickCase{"in the circle's centre", {100, 0}, "none"},
                    PickCase{"on the arc", {100, 60.5}, "arc"},
                    PickCase{"on the arc's circle outside its sweep", {90, 50}, "none"},
                    PickCase{"inside the text", {8, -28}, "text"},
                    PickCase{"right of the text", {16, -28}, "none"},
                    PickCase{"empty space", {60, 40}, "none"}));

TEST_F(PickingDrawing, TheNearestObjectWinsAndATieGoesToTheTopmost) {
    const int upper = drawing.AddObject(ObjectKind::kSegment, SegmentGeometry{{0, 1}, {40, 1}});
    EXPECT_EQ(FindObjectAt(drawing, Point{10, 0.4}, 1.0), segment);
    EXPECT_EQ(FindObjectAt(drawing, Point{10, 0.6}, 1.0), upper);
    EXPECT_EQ(FindObjectAt(drawing, Point{10, 0.5}, 1.0), upper) << "drawn last, on top";
}

TEST_F(PickingDrawing, AtTheSameDistanceADimensionWinsOverGeometryDrawnLater) {
    // A part's edge drawn after the dimension, right under its first extension line.
    drawing.AddObject(ObjectKind::kSegment, SegmentGeometry{{0, -5}, {0, 20}});
    EXPECT_EQ(FindObjectAt(drawing, Point{0.3, 7}, 1.0), dimension);
    // Clearly nearer geometry still wins.
    const int near = drawing.AddObject(ObjectKind::kSegment, SegmentGeometry{{0.5, -5}, {0.5, 20}});
    EXPECT_EQ(FindObjectAt(drawing, Point{0.4, 7}, 1.0), near);
}

TEST_F(PickingDrawing, ObjectsLeftOutOfTheDrawingAreNeverPicked) {
    drawing.SetOnHiddenLayer(segment, true);
    EXPECT_EQ(FindObjectAt(drawing, Point{10, 0}, 1.0), 0) << "hidden, nothing else there";
    const int huge = drawing.AddObject(ObjectKind::kCircle, CircleGeometry{{100, 0}, 1e300});
    EXPECT_EQ(FindObjectAt(drawing, Point{110.5, 0}, 1.0), circle) << "not the unusable circle";
    EXPECT_NE(huge, 0);
    const int broken =
        drawing.AddObject(ObjectKind::kSegment, SegmentGeometry{{0, -10}, {std::nan(""), -10}});
    EXPECT_NE(FindObjectAt(drawing, Point{0, -10}, 1.0), broken);
}

TEST_F(PickingDrawing, ARadiusThatIsNoNumberOrNegativeFindsNothing) {
    EXPECT_EQ(FindObjectAt(drawing, Point{10, 0}, -1.0), 0);
    EXPECT_EQ(FindObjectAt(drawing, Point{10, 0}, std::nan("")), 0);
    EXPECT_EQ(FindObjectAt(drawing, Point{std::nan(""), 0}, 1.0), 0);
}

TEST(PickingDimensions, TheTextBoxTurnsWithARotatedDimension) {
    Drawing drawing("vertical.dxf");
    LinearDimensionGeometry dim;
    dim.extensionOrigin1 = {0, 0};
    dim.extensionOrigin2 = {0, 40};
    dim.dimensionLinePoint = {-15, 40};
    dim.textPoint = {-17, 20};
    dim.rotationDeg = 90;
    dim.text.flags = 0x10;
    dim.text.lines = {{TextItem{0, "40", 0}}, {TextItem{0, "H7", 0}}};  // four characters
    const int ref = drawing.AddObject(ObjectKind::kLinearDimension, dim);
    // Along the line the box reaches 0.7 * 2.5 * 4 / 2 = 3.5 from its centre.
    EXPECT_EQ(FindObjectAt(drawing, Point{-17.5, 23.2}, 0.1), ref);
    EXPECT_EQ(FindObjectAt(drawing, Point{-17.5, 24.0}, 0.1), 0);
    // Across it, 1.25 either side.
    EXPECT_EQ(FindObjectAt(drawing, Point{-18.2, 21}, 0.1), ref);
    EXPECT_EQ(FindObjectAt(drawing, Point{-18.6, 21}, 0.1), 0);
}

}  // namespace
}  // namespace nimbor::model
