// What the canvas hands the graphics library for a scene: what the view does not show is left
// out, what is smaller than a pixel becomes one pixel, and paths are collected by pen into
// pieces no larger than a bound, whatever the number of objects.
#include "nimbor/app/paint_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nimbor/app/redraw_rule.h"

namespace nimbor::app {
namespace {

constexpr render::Rgb kBlack{0, 0, 0};
constexpr render::Rgb kRed{255, 0, 0};

render::Box BoxOf(double x0, double y0, double x1, double y1) {
    render::Box b;
    b.Add({x0, y0});
    b.Add({x1, y1});
    return b;
}

// A view of drawing [0, 100] x [0, 100] on 100 x 100 pixels: one pixel a unit.
ViewTransform UnitView() {
    ViewTransform view;
    view.Fit(BoxOf(0, 0, 100, 100), 100, 100, 0);
    return view;
}

size_t SubpathCount(const std::vector<PathPiece>& pieces) {
    size_t n = 0;
    for (const PathPiece& piece : pieces) {
        n += piece.subpaths.size();
    }
    return n;
}

TEST(PaintPlanTest, ObjectsOutsideTheViewAreLeftOutAndThoseBelowAPixelBecomeADot) {
    struct Case {
        const char* what;
        render::Box box;
        bool endless;
        Showing expected;
    };
    const Case cases[] = {
        {"inside", BoxOf(10, 10, 40, 20), false, Showing::kWhole},
        {"crossing the edge", BoxOf(-50, 50, 50, 60), false, Showing::kWhole},
        {"left of the view", BoxOf(-30, 10, -1, 20), false, Showing::kHidden},
        {"above the view", BoxOf(10, 101, 20, 200), false, Showing::kHidden},
        {"nothing drawn", render::Box{}, false, Showing::kHidden},
        {"below a pixel", BoxOf(50, 50, 51, 51.2), false, Showing::kAsDot},
        {"a pixel and a half wide", BoxOf(50, 50, 51.6, 50), false, Showing::kWhole},
        {"endless, far away", BoxOf(1e9, 1e9, 1e9, 1e9), true, Showing::kWhole},
    };
    const ViewTransform view = UnitView();
    for (const Case& c : cases) {
        render::SceneObject object;
        object.bounds = c.box;
        object.endless = c.endless;
        EXPECT_EQ(ShowingOf(object, view.Visible(100, 100), view.Scale()), c.expected) << c.what;
    }
}

// `count` short segments of one colour, one object each, along the diagonal.
render::Scene Segments(int count, render::Rgb colour, double length = 5) {
    render::Scene scene;
    render::SceneWriter out(scene);
    for (int i = 0; i < count; ++i) {
        out.BeginObject(i + 1);
        const double at = 90.0 * i / count;
        out.AddStroke({{at, at}, {at + length, at}}, false, colour);
    }
    return scene;
}

TEST(PaintPlanTest, OnePenIsOnePathCutIntoPiecesOfBoundedSize) {
    const ViewTransform view = UnitView();
    struct Case {
        int segments;
        size_t mostPoints;
        size_t pieces;
    };
    const Case cases[] = {{1, 20000, 1}, {100, 20000, 1}, {100, 10, 20}, {99, 10, 20}};
    for (const Case& c : cases) {
        const render::Scene scene = Segments(c.segments, kBlack);
        const PaintPlan plan = PaintPlanner(scene, view, 100, 100, c.mostPoints).Geometry();
        ASSERT_EQ(plan.batches.size(), 1u);
        const PenBatch& batch = plan.batches.begin()->second;
        EXPECT_EQ(batch.lines.size(), c.pieces) << c.segments << " / " << c.mostPoints;
        EXPECT_EQ(SubpathCount(batch.lines), static_cast<size_t>(c.segments));
        for (const PathPiece& piece : batch.lines) {
            EXPECT_LE(piece.PointCount(), c.mostPoints);
        }
    }
}

TEST(PaintPlanTest, ALongPolylineGoesOnInTheNextPieceFromWhereItStopped) {
    render::Scene scene;
    render::SceneWriter out(scene);
    out.BeginObject(1);
    std::vector<model::Point> wave;
    for (int i = 0; i <= 500; ++i) {
        wave.push_back({i * 0.2, 50 + 40 * std::sin(i * 0.05)});
    }
    out.AddStroke(wave, false, kBlack);
    const PaintPlan plan = PaintPlanner(scene, UnitView(), 100, 100, 64).Geometry();
    const std::vector<PathPiece>& pieces = plan.batches.begin()->second.lines;
    ASSERT_GT(pieces.size(), 1u);
    size_t points = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_LE(pieces[i].PointCount(), 64u);
        points += pieces[i].PointCount();
        if (i > 0) {
            const ScreenPoint end = pieces[i - 1].points.back();
            const ScreenPoint start = pieces[i].points.front();
            EXPECT_EQ(start.x, end.x);
            EXPECT_EQ(start.y, end.y);
        }
    }
    // Each piece after the first repeats the point where the one before it stopped.
    EXPECT_EQ(points, wave.size() + pieces.size() - 1);
}

TEST(PaintPlanTest, AFillKeepsItsHoleInOnePieceEvenBeyondTheBound) {
    render::Scene scene;
    render::SceneWriter out(scene);
    out.BeginObject(1);
    out.AddFill(
        {{{10, 10}, {90, 10}, {90, 90}, {10, 90}}, {{40, 40}, {60, 40}, {60, 60}, {40, 60}}},
        kBlack);
    const PaintPlan plan = PaintPlanner(scene, UnitView(), 100, 100, 5).Geometry();
    const std::vector<PathPiece>& fills = plan.batches.begin()->second.fills;
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].subpaths.size(), 2u);
}

TEST(PaintPlanTest, ObjectsInOnePixelDrawOneDotAndAMarkedOneStillItsOwn) {
    render::Scene scene = Segments(0, kBlack);
    render::SceneWriter out(scene);
    for (int i = 0; i < 1000; ++i) {
        out.BeginObject(i + 1);
        out.AddStroke({{50.1, 50.1}, {50.1 + i * 1e-4, 50.2}}, false, kBlack);
    }
    const PaintPlanner planner(scene, UnitView(), 100, 100);
    const PaintPlan geometry = planner.Geometry();
    ASSERT_EQ(geometry.batches.size(), 1u);
    EXPECT_EQ(SubpathCount(geometry.batches.begin()->second.lines), 1u);
    const PaintPlan marked = planner.Marked({{500, DisplayRole::kLit}});
    ASSERT_EQ(marked.batches.size(), 1u);
    EXPECT_EQ(marked.batches.begin()->second.role, DisplayRole::kLit);
    EXPECT_EQ(SubpathCount(marked.batches.begin()->second.lines), 1u);
}

TEST(PaintPlanTest, PensGoByColourAndMarkedObjectsTakeTheirRolesPenOverTheOthers) {
    render::Scene scene;
    render::SceneWriter out(scene);
    out.BeginObject(1);
    out.AddStroke({{10, 10}, {30, 10}}, false, kRed);
    out.BeginObject(2);
    out.AddStroke({{10, 20}, {30, 20}}, false, kBlack);
    out.AddStroke({{10, 30}, {30, 30}}, false, kRed);
    const PaintPlanner planner(scene, UnitView(), 100, 100);
    const PaintPlan geometry = planner.Geometry();
    ASSERT_EQ(geometry.batches.size(), 2u);
    for (const auto& [key, batch] : geometry.batches) {
        EXPECT_EQ(batch.role, DisplayRole::kNormal);
        EXPECT_EQ(batch.width, 1);
        EXPECT_EQ(SubpathCount(batch.lines), batch.colour == kRed ? 2u : 1u);
    }
    const PaintPlan marked = planner.Marked({{0, DisplayRole::kLit}, {1, DisplayRole::kSelected}});
    ASSERT_EQ(marked.batches.size(), 2u);
    const PenBatch& first = marked.batches.begin()->second;
    const PenBatch& last = marked.batches.rbegin()->second;
    EXPECT_EQ(first.role, DisplayRole::kLit);
    EXPECT_EQ(SubpathCount(first.lines), 1u);
    EXPECT_EQ(last.role, DisplayRole::kSelected);
    EXPECT_EQ(SubpathCount(last.lines), 2u);  // both its colours in the one selection pen
    const Rgb selected = ColourOf(DisplayRole::kSelected);
    EXPECT_EQ(last.colour, (render::Rgb{selected.r, selected.g, selected.b}));
    EXPECT_EQ(last.width, PenWidthOf(DisplayRole::kSelected));
}

TEST(PaintPlanTest, APartOfTheViewPlansOnlyTheObjectsThatMeetIt) {
    const render::Scene scene = Segments(10, kBlack);  // one at 0, 9, 18, ... 81
    Bounds area;
    area.Add({17, 17});
    area.Add({30, 30});
    const PaintPlan plan = PaintPlanner(scene, UnitView(), 100, 100).Geometry(area);
    ASSERT_EQ(plan.batches.size(), 1u);
    EXPECT_EQ(SubpathCount(plan.batches.begin()->second.lines), 2u);  // those at 18 and 27
}

TEST(PaintPlanTest, AReplacedObjectShowsOnlyWhatItShowsNow) {
    render::Scene scene = Segments(3, kBlack);
    render::Scene part;
    render::SceneWriter out(part);
    out.BeginObject(2);
    out.AddStroke({{70, 5}, {90, 5}}, false, kRed);
    out.AddText(render::Text{{70, 8}, 4.0, 0.0, 0.0, render::TextAlign::kLeft, "21", kRed});
    scene.ReplaceObject(1, part);
    scene.ReplaceObject(1, part);  // again: the first replacement goes too
    EXPECT_NEAR(scene.objects[1].bounds.minX, 70, 1e-9);
    const PaintPlanner planner(scene, UnitView(), 100, 100);
    const PaintPlan geometry = planner.Geometry();
    ASSERT_EQ(geometry.batches.size(), 2u);
    for (const auto& [key, batch] : geometry.batches) {
        EXPECT_EQ(SubpathCount(batch.lines),
                  2u * (batch.colour == kBlack) + 1u * (batch.colour == kRed));
    }
    EXPECT_EQ(geometry.texts.size(), 1u);
    const PaintPlan marked = planner.Marked({{1, DisplayRole::kLit}});
    ASSERT_EQ(marked.batches.size(), 1u);
    EXPECT_EQ(SubpathCount(marked.batches.begin()->second.lines), 1u);
    ASSERT_EQ(marked.texts.size(), 1u);
    EXPECT_EQ(marked.texts[0].text->text, "21");
    // The object after it is still found among the items in object order.
    const PaintPlan next = planner.Marked({{2, DisplayRole::kSelected}});
    EXPECT_EQ(SubpathCount(next.batches.begin()->second.lines), 1u);
}

TEST(RedrawRuleTest, OnlyChangesOfWhatTheGeometryLooksLikeDrawGeometryAgain) {
    struct Case {
        model::ChangeKind kind;
        Redraw expected;
    };
    const Case cases[] = {
        {model::ChangeKind::kAttributeAdded, Redraw::kNothing},
        {model::ChangeKind::kDisplayChanged, Redraw::kMarks},
        {model::ChangeKind::kDimensionTextChanged, Redraw::kObject},
        {model::ChangeKind::kGeometryChanged, Redraw::kObject},
        {model::ChangeKind::kObjectAdded, Redraw::kScene},
        {model::ChangeKind::kObjectRemoved, Redraw::kScene},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RedrawFor(c.kind), c.expected) << static_cast<int>(c.kind);
    }
}

}  // namespace
}  // namespace nimbor::app
