// Which objects are drawn, fitted and picked.
#include "nimbor/model/visibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nimbor::model {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

LinearDimensionGeometry Dimension(double rotation, double textHeight) {
    LinearDimensionGeometry dim;
    dim.extensionOrigin2 = {40, 0};
    dim.dimensionLinePoint = {40, 10};
    dim.textPoint = {20, 12};
    dim.rotationDeg = rotation;
    dim.textHeight = textHeight;
    dim.measurement = 40;
    return dim;
}

struct GeometryCase {
    const char* what;
    Geometry geometry;
    bool drawable;
};

class Drawable : public testing::TestWithParam<GeometryCase> {};

TEST_P(Drawable, OnlyFiniteGeometryWithinAnyDrawingsExtentIsDrawn) {
    EXPECT_EQ(HasDrawableGeometry(GetParam().geometry), GetParam().drawable) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Drawable,
    testing::Values(
        GeometryCase{"segment", SegmentGeometry{{-500, 3}, {2e5, 7}}, true},
        GeometryCase{"segment to infinity", SegmentGeometry{{0, 0}, {kInf, 0}}, false},
        GeometryCase{"segment with a NaN", SegmentGeometry{{0, kNaN}, {1, 0}}, false},
        GeometryCase{"circle", CircleGeometry{{5, 5}, 1e6}, true},
        GeometryCase{"circle of radius 1e300", CircleGeometry{{0, 0}, 1e300}, false},
        GeometryCase{"circle of radius 1e60", CircleGeometry{{0, 0}, 1e60}, false},
        GeometryCase{"circle far away", CircleGeometry{{1e15, 0}, 1}, false},
        GeometryCase{"arc", ArcGeometry{{0, 0}, 10, 30, 400}, true},
        GeometryCase{"arc with an angle 1e308", ArcGeometry{{0, 0}, 10, 1e308, 0}, false},
        GeometryCase{"point", PointGeometry{{1, 2}}, true},
        GeometryCase{"point at minus infinity", PointGeometry{{-kInf, 2}}, false},
        GeometryCase{"polyline", PolylineGeometry{{{0, 0}, {1, 1}}, false}, true},
        GeometryCase{"polyline with one bad vertex", PolylineGeometry{{{0, 0}, {kNaN, 1}}, true},
                     false},
        GeometryCase{"text", TextGeometry{{0, 0}, 2.5, 30, "A"}, true},
        GeometryCase{"text of height 1e300", TextGeometry{{0, 0}, 1e300, 0, "A"}, false},
        GeometryCase{"text turned by 1e308", TextGeometry{{0, 0}, 2.5, 1e308, "A"}, false},
        GeometryCase{"dimension", Dimension(30, 2.5), true},
        GeometryCase{"dimension turned by 1e308", Dimension(1e308, 2.5), false},
        GeometryCase{"dimension with a NaN text height", Dimension(0, kNaN), false},
        GeometryCase{"other entity", OtherGeometry{{{1, 1}, {2, 2}}}, true},
        GeometryCase{"other entity far away", OtherGeometry{{{1, 1}, {2, -2e9}}}, false}));

TEST(LeftOut, HiddenLayersAndUnusableGeometryAreCountedAndNamedOnTheStatusBar) {
    Drawing drawing("left-out.dxf");
    const int shown = drawing.AddObject(ObjectKind::kSegment, SegmentGeometry{{0, 0}, {1, 0}});
    const int hidden = drawing.AddObject(ObjectKind::kSegment, SegmentGeometry{{0, 0}, {1, 0}});
    drawing.AddObject(ObjectKind::kCircle, CircleGeometry{{0, 0}, 1e300});
    EXPECT_EQ(LeftOutNote(CountLeftOut(drawing)), LeftOutNote(1));
    ASSERT_TRUE(drawing.SetOnHiddenLayer(hidden, true));
    EXPECT_FALSE(drawing.SetOnHiddenLayer(9999, true));
    EXPECT_TRUE(IsShown(*drawing.FindObject(shown)));
    EXPECT_FALSE(IsShown(*drawing.FindObject(hidden)));
    EXPECT_EQ(CountLeftOut(drawing), 2);
    EXPECT_EQ(LeftOutNote(0), "");
    EXPECT_EQ(LeftOutNote(2),
              "Не показано объектов: 2 (скрытые слои, негодные координаты или размеры)");
}

}  // namespace
}  // namespace nimbor::model
