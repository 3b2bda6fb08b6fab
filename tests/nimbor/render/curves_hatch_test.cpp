#include <gtest/gtest.h>

#include <cmath>

#include "nimbor/render/curves.h"
#include "nimbor/render/hatch_scene.h"

namespace nimbor::render {
namespace {

TEST(CurvesTest, ArcsRunCounterClockwiseFromStartToEnd) {
    const struct {
        double start, end, sweep;
    } cases[] = {{0, 90, 90}, {270, 90, 180}, {0, 360, 360}, {350, 10, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const std::vector<Point> arc = ArcPoints({1, 1}, 2.0, c.start, c.end);
        ASSERT_GE(arc.size(), 2u);
        double turned = 0.0;
        for (size_t i = 0; i < arc.size(); ++i) {
            EXPECT_NEAR(model::Distance(arc[i], {1, 1}), 2.0, 1e-9);
            if (i > 0) {
                const double a0 = std::atan2(arc[i - 1].y - 1, arc[i - 1].x - 1);
                const double a1 = std::atan2(arc[i].y - 1, arc[i].x - 1);
                double d = a1 - a0;
                d += d < -M_PI ? 2 * M_PI : d > M_PI ? -2 * M_PI : 0.0;
                EXPECT_GT(d, 0.0);
                turned += d;
            }
        }
        EXPECT_NEAR(turned * 180 / M_PI, c.sweep, 1e-6);
    }
    EXPECT_TRUE(ArcPoints({0, 0}, NAN, 0, 90).empty());
    EXPECT_TRUE(ArcPoints({0, 0}, -1, 0, 90).empty());
}

TEST(CurvesTest, ABulgeIsAnArcThroughItsSagitta) {
    const struct {
        double bulge;
        Point middle;
    } cases[] = {{1.0, {1, -1}}, {-1.0, {1, 1}}, {0.0, {2, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bulge);
        std::vector<Point> points;
        AppendBulge({0, 0}, {2, 0}, c.bulge, points);
        EXPECT_EQ(points.back(), (Point{2, 0}));
        if (c.bulge == 0.0) {
            EXPECT_EQ(points.size(), 1u);
            continue;
        }
        const Point mid = points[points.size() / 2 - 1 + (points.size() % 2)];
        EXPECT_NEAR(mid.x, c.middle.x, 0.05);
        EXPECT_NEAR(mid.y, c.middle.y, 0.05);
        for (const Point& p : points) {
            EXPECT_NEAR(model::Distance(p, {1, 0}), 1.0, 1e-9);
        }
    }
}

TEST(CurvesTest, SplinesFollowTheirControlPoints) {
    // A clamped quadratic is a Bezier curve: its middle is P0/4 + P1/2 + P2/4.
    const std::vector<Point> quad =
        SplinePoints(2, {0, 0, 0, 1, 1, 1}, {{0, 0}, {2, 4}, {4, 0}}, {});
    ASSERT_FALSE(quad.empty());
    EXPECT_EQ(quad.front(), (Point{0, 0}));
    EXPECT_NEAR(quad.back().x, 4.0, 1e-9);
    EXPECT_NEAR(quad[quad.size() / 2].x, 2.0, 1e-9);
    EXPECT_NEAR(quad[quad.size() / 2].y, 2.0, 1e-9);
    // Counts that do not fit together give nothing rather than points out of range.
    EXPECT_TRUE(SplinePoints(2, {0, 0, 1, 1}, {{0, 0}, {2, 4}, {4, 0}}, {}).empty());
    EXPECT_TRUE(SplinePoints(3, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0}, {1, 1}}, {}).empty());
}

std::vector<dxf::Group> Groups(const std::vector<std::pair<int, std::string>>& pairs) {
    std::vector<dxf::Group> groups;
    for (const auto& [code, value] : pairs) {
        groups.push_back(dxf::Group{code, value});
    }
    return groups;
}

// An edge path of four lines round the square 0..10.
std::vector<std::pair<int, std::string>> SquareEdges(double lo, double hi) {
    const std::string a = std::to_string(lo);
    const std::string b = std::to_string(hi);
    return {{92, "0"}, {93, "4"}, {72, "1"}, {10, a}, {20, a},   {11, b}, {21, a},  {72, "1"},
            {10, b},   {20, a},   {11, b},   {21, b}, {72, "1"}, {10, b}, {20, b},  {11, a},
            {21, b},   {72, "1"}, {10, a},   {20, b}, {11, a},   {21, a}, {97, "0"}};
}

TEST(HatchTest, BoundaryPathsBecomeRings) {
    auto pairs = std::vector<std::pair<int, std::string>>{{10, "0"}, {20, "0"}, {2, "SOLID"},
                                                          {70, "1"}, {71, "0"}, {91, "2"}};
    for (const auto& p : SquareEdges(0, 10)) {
        pairs.push_back(p);
    }
    // A polyline path with a bulge: a half disc over the chord (20,0)-(24,0).
    for (const auto& p : std::vector<std::pair<int, std::string>>{{92, "2"},
                                                                  {72, "1"},
                                                                  {73, "1"},
                                                                  {93, "2"},
                                                                  {10, "20"},
                                                                  {20, "0"},
                                                                  {42, "1"},
                                                                  {10, "24"},
                                                                  {20, "0"},
                                                                  {42, "0"},
                                                                  {97, "0"},
                                                                  {75, "0"},
                                                                  {76, "1"},
                                                                  {98, "0"}}) {
        pairs.push_back(p);
    }
    const Hatch hatch = ReadHatch(Groups(pairs));
    EXPECT_TRUE(hatch.solid);
    ASSERT_EQ(hatch.rings.size(), 2u);
    EXPECT_EQ(hatch.rings[0].size(), 4u);
    EXPECT_GT(hatch.rings[1].size(), 10u);
    for (const Point& p : hatch.rings[1]) {
        EXPECT_NEAR(model::Distance(p, {22, 0}), 2.0, 1e-9);
        EXPECT_LE(p.y, 1e-9);
    }
}

TEST(HatchTest, PatternLinesAreClippedToTheBoundaryAndSpareIslands) {
    auto pairs =
        std::vector<std::pair<int, std::string>>{{2, "ANSI31"}, {70, "0"}, {71, "0"}, {91, "2"}};
    for (const auto& p : SquareEdges(0, 10)) {
        pairs.push_back(p);
    }
    for (const auto& p : SquareEdges(4, 6)) {
        pairs.push_back(p);
    }
    // Horizontal lines one unit apart through y = 0.5, 1.5, ...
    for (const auto& p : std::vector<std::pair<int, std::string>>{{75, "0"},
                                                                  {76, "1"},
                                                                  {52, "0"},
                                                                  {41, "1"},
                                                                  {77, "0"},
                                                                  {78, "1"},
                                                                  {53, "0"},
                                                                  {43, "0"},
                                                                  {44, "0.5"},
                                                                  {45, "0"},
                                                                  {46, "1"},
                                                                  {79, "0"},
                                                                  {98, "0"}}) {
        pairs.push_back(p);
    }
    const Hatch hatch = ReadHatch(Groups(pairs));
    EXPECT_FALSE(hatch.solid);
    ASSERT_EQ(hatch.rings.size(), 2u);
    ASSERT_EQ(hatch.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(hatch.lines[0].base.y, 0.5);
    std::vector<std::pair<Point, Point>> pieces;
    PatternPieces(hatch, [&](Point a, Point b) { pieces.push_back({a, b}); });
    // Ten lines; the two through the island (y = 4.5 and 5.5) are cut in two.
    ASSERT_EQ(pieces.size(), 12u);
    double ink = 0.0;
    for (const auto& [a, b] : pieces) {
        EXPECT_NEAR(a.y, b.y, 1e-9);
        EXPECT_GE(std::min(a.x, b.x), -1e-9);
        EXPECT_LE(std::max(a.x, b.x), 10 + 1e-9);
        const bool throughIsland = a.y > 4 && a.y < 6;
        if (throughIsland) {
            EXPECT_TRUE(std::max(a.x, b.x) <= 4 + 1e-9 || std::min(a.x, b.x) >= 6 - 1e-9);
        }
        ink += std::fabs(b.x - a.x);
    }
    EXPECT_NEAR(ink, 10 * 10 - 2 * 2, 1e-9);
    // A family too dense to draw is left out rather than drawn line by line.
    pieces.clear();
    PatternPieces(
        hatch,
        [&](Point a, Point b) {
            pieces.push_back({a, b});
        },
        5);
    EXPECT_TRUE(pieces.empty());
}

}  // namespace
}  // namespace nimbor::render
