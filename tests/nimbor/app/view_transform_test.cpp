#include "nimbor/app/logic/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nimbor::app {
namespace {

constexpr double kEps = 1e-9;

Bounds Box(double x0, double y0, double x1, double y1) {
    Bounds b;
    b.Add({x0, y0});
    b.Add({x1, y1});
    return b;
}

TEST(ViewTransformTest, DrawingYRunsUpAndScreenYDown) {
    ViewTransform view;
    view.Fit(Box(0, 0, 100, 50), 220, 120, 10);  // exactly 2 pixels a unit
    EXPECT_NEAR(view.Scale(), 2.0, kEps);
    const ScreenPoint lowerLeft = view.ToScreen({0, 0});
    const ScreenPoint upperRight = view.ToScreen({100, 50});
    EXPECT_NEAR(lowerLeft.x, 10, kEps);
    EXPECT_NEAR(lowerLeft.y, 110, kEps);
    EXPECT_NEAR(upperRight.x, 210, kEps);
    EXPECT_NEAR(upperRight.y, 10, kEps);
}

TEST(ViewTransformTest, ScreenAndDrawingCoordinatesAreInverse) {
    ViewTransform view;
    view.Fit(Box(-40, 7, 13, 90), 640, 480, 20);
    view.ZoomAt(3.7, {123, 45});
    view.PanBy(-17, 29);
    for (const model::Point p : {model::Point{0, 0}, {-40, 90}, {12.5, -3.25}, {1e4, -1e4}}) {
        const model::Point back = view.ToDrawing(view.ToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-9 * std::max(1.0, std::fabs(p.x)));
        EXPECT_NEAR(back.y, p.y, 1e-9 * std::max(1.0, std::fabs(p.y)));
    }
}

TEST(ViewTransformTest, ZoomKeepsThePointUnderTheCursorInPlace) {
    ViewTransform view;
    view.Fit(Box(0, 0, 100, 100), 500, 500, 0);
    for (const double factor : {1.25, 0.8, 10.0, 0.01}) {
        const ScreenPoint cursor{321, 77};
        const model::Point under = view.ToDrawing(cursor);
        const double before = view.Scale();
        view.ZoomAt(factor, cursor);
        EXPECT_NEAR(view.Scale(), before * factor, 1e-9 * before * factor);
        const ScreenPoint after = view.ToScreen(under);
        EXPECT_NEAR(after.x, cursor.x, 1e-6);
        EXPECT_NEAR(after.y, cursor.y, 1e-6);
    }
}

TEST(ViewTransformTest, ZoomIgnoresUnusableFactorsAndStaysWithinItsLimits) {
    ViewTransform view;
    const double start = view.Scale();
    for (const double bad : {0.0, -2.0, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
        view.ZoomAt(bad, {10, 10});
        EXPECT_EQ(view.Scale(), start);
    }
    view.ZoomAt(1e30, {0, 0});
    EXPECT_EQ(view.Scale(), ViewTransform::kMaxScale);
    view.ZoomAt(1e-60, {0, 0});
    EXPECT_EQ(view.Scale(), ViewTransform::kMinScale);
}

TEST(ViewTransformTest, PanningMovesTheDrawingWithTheCursor) {
    ViewTransform view;
    view.Fit(Box(0, 0, 10, 10), 100, 100, 0);
    const ScreenPoint before = view.ToScreen({5, 5});
    view.PanBy(12, -7);
    const ScreenPoint after = view.ToScreen({5, 5});
    EXPECT_NEAR(after.x - before.x, 12, kEps);
    EXPECT_NEAR(after.y - before.y, -7, kEps);
}

TEST(ViewTransformTest, FitCentresEverythingWithinTheMargin) {
    struct Case {
        const char* what;
        Bounds bounds;
        double width, height;
        model::Point centre;
    };
    const Case cases[] = {
        {"wide", Box(0, 0, 400, 10), 300, 300, {200, 5}},
        {"tall", Box(-5, -100, 5, 100), 300, 200, {0, 0}},
        {"a vertical line", Box(3, 0, 3, 50), 300, 200, {3, 25}},
        {"a single point", Box(7, 8, 7, 8), 300, 200, {7, 8}},
        {"nothing", Bounds{}, 300, 200, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewTransform view;
        view.Fit(c.bounds, c.width, c.height, 10);
        const ScreenPoint centre = view.ToScreen(c.centre);
        EXPECT_NEAR(centre.x, c.width / 2, 1e-6);
        EXPECT_NEAR(centre.y, c.height / 2, 1e-6);
        if (!c.bounds.empty) {
            const ScreenPoint a = view.ToScreen({c.bounds.minX, c.bounds.maxY});
            const ScreenPoint b = view.ToScreen({c.bounds.maxX, c.bounds.minY});
            EXPECT_GE(a.x, 10 - 1e-6);
            EXPECT_GE(a.y, 10 - 1e-6);
            EXPECT_LE(b.x, c.width - 10 + 1e-6);
            EXPECT_LE(b.y, c.height - 10 + 1e-6);
        }
    }
}

TEST(ViewTransformTest, BoundsIgnoreBrokenCoordinates) {
    Bounds b = Box(0, 0, 10, 10);
    b.Add({std::numeric_limits<double>::infinity(), 5});
    b.Add({5, std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(b.maxX, 10);
    EXPECT_EQ(b.maxY, 10);
    EXPECT_TRUE(b.Intersects(Box(10, 10, 20, 20)));
    EXPECT_FALSE(b.Intersects(Box(10.5, 0, 20, 20)));
    EXPECT_FALSE(b.Intersects(Bounds{}));
}

}  // namespace
}  // namespace nimbor::app

namespace nimbor::app {
namespace {

TEST(ClipToSquareTest, SegmentsAreCutToTheSquareTheGraphicsLibraryCanHold) {
    const struct {
        const char* what;
        ScreenPoint a, b;
        bool kept;
        ScreenPoint ca, cb;
    } cases[] = {
        {"inside", {1, 2}, {3, 4}, true, {1, 2}, {3, 4}},
        {"one end far away", {0, 0}, {1e20, 0}, true, {0, 0}, {100, 0}},
        {"through from far to far", {-1e30, 5}, {1e30, 5}, true, {-100, 5}, {100, 5}},
        {"diagonal out of a corner", {0, 0}, {1000, 1000}, true, {0, 0}, {100, 100}},
        {"wholly outside", {200, 0}, {300, 50}, false, {}, {}},
        {"passing the corner outside", {250, 0}, {0, 250}, false, {}, {}},
        {"cutting the corner", {150, 0}, {0, 150}, true, {100, 50}, {50, 100}},
        {"not finite", {0, 0}, {INFINITY, 0}, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenPoint a = c.a;
        ScreenPoint b = c.b;
        ASSERT_EQ(ClipToSquare(a, b, 100.0), c.kept);
        if (c.kept) {
            EXPECT_NEAR(a.x, c.ca.x, 1e-6);
            EXPECT_NEAR(a.y, c.ca.y, 1e-6);
            EXPECT_NEAR(b.x, c.cb.x, 1e-6);
            EXPECT_NEAR(b.y, c.cb.y, 1e-6);
        }
    }
}

}  // namespace
}  // namespace nimbor::app
