// What the canvas hands the graphics library for a scene: what the view does not show is left
// out, what is smaller than a pixel becomes one pixel, and paths are collected by pen into
// pieces no larger than a bound, whatever the number of objects.
#include "nimbor/app/logic/paint_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nimbor/app/logic/redraw_rule.h"

namespace nimbor::app {
namespace {

constexpr render::Rgb kBlack{0, 0, 0};
constexpr render::Rgb kRed{255, 0, 0};

// Takes two opposite corners. A box that never had a point added stands for an object that draws
// nothing, as one case below uses.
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

// Adds up the subpaths over the pieces, so that a test can count lines or runs without depending
// on where the paths were cut.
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
    // At one pixel a unit the sizes are pixels: a box 1 by 1.2 still becomes a dot, while one 1.6
    // wide is drawn whole even with no height. An endless object is shown wherever its box lies,
    // since its box does not tell how far it reaches.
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
    // Object numbers start at 1, while the planner and ReplaceObject take positions that start at
    // 0. A count of 0 leaves the scene empty.
    for (int i = 0; i < count; ++i) {
        out.BeginObject(i + 1);
        // The starts stay below 90, so with the default length each segment ends before 95 and
        // lies wholly inside the unit view.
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
    // A segment has two points, so a bound of 10 takes five segments a piece: 100 segments fill 20
    // pieces. 99 segments fill 19 and leave four for a twentieth.
    const Case cases[] = {{1, 20000, 1}, {100, 20000, 1}, {100, 10, 20}, {99, 10, 20}};
    for (const Case& c : cases) {
        const render::Scene scene = Segments(c.segments, kBlack);
        const PaintPlan plan = PaintPlanner(scene, view, 100, 100, c.mostPoints).Geometry();
        ASSERT_EQ(plan.batches.size(), 1u);
        const PenBatch& batch = plan.batches.begin()->second;
        EXPECT_EQ(batch.lines.size(), c.pieces) << c.segments << " / " << c.mostPoints;
        // Cutting the path must not lose or repeat a segment, so the subpaths still add up to the
        // number of objects.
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
    // 501 points from x = 0 to 100 with y between 10 and 90, all inside the view, so nothing is
    // left out at its edge.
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
            // The last point of one piece and the first of the next must be exactly equal, or the
            // line would show a gap at the cut.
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
    // The outline and the hole have eight points together, over the bound of 5. They must share
    // one path, since a hole filled as a path of its own would be painted over and not left open.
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
        // The longest of these strokes ends just below x = 50.2, so all 1000 lie within the same
        // pixel and are smaller than it.
        out.AddStroke({{50.1, 50.1}, {50.1 + i * 1e-4, 50.2}}, false, kBlack);
    }
    const PaintPlanner planner(scene, UnitView(), 100, 100);
    const PaintPlan geometry = planner.Geometry();
    ASSERT_EQ(geometry.batches.size(), 1u);
    EXPECT_EQ(SubpathCount(geometry.batches.begin()->second.dotRuns), 1u);
    EXPECT_TRUE(geometry.batches.begin()->second.lines.empty());
    // The key is the object's position in the scene. Its dot shared a pixel with 999 others in the
    // geometry plan, yet it must still be drawn when it is marked.
    const PaintPlan marked = planner.Marked({{500, DisplayRole::kLit}});
    ASSERT_EQ(marked.batches.size(), 1u);
    EXPECT_EQ(marked.batches.begin()->second.role, DisplayRole::kLit);
    EXPECT_EQ(SubpathCount(marked.batches.begin()->second.dotRuns), 1u);
}

TEST(PaintPlanTest, DotsInARowOfPixelsAreOneLineForEachRunOfOnePen) {
    struct Case {
        const char* what;
        int dots;
        int colourEvery;  // every n-th dot red, 0 for none
        size_t blackRuns;
        size_t redRuns;
    };
    // A run ends where the pen changes. Ten dots of alternating colours give five runs of one
    // pixel for each pen, and one red dot in the middle of three cuts the black ones into two
    // runs.
    const Case cases[] = {
        {"one pen", 50, 0, 1, 0},
        {"every other red", 10, 2, 5, 5},
        {"the middle one red", 3, 0, 2, 1},
    };
    for (const Case& c : cases) {
        render::Scene scene;
        render::SceneWriter out(scene);
        for (int i = 0; i < c.dots; ++i) {
            // With `colourEvery` 2 the odd dots are red. With 0 no dot is red unless the case
            // expects a red run, and then it is the second one.
            const bool red = c.colourEvery > 0 ? i % c.colourEvery == 1 : c.redRuns > 0 && i == 1;
            out.BeginObject(i + 1);
            // Each stroke is 0.2 wide and high and lies in the middle of its own pixel. The next
            // one falls in the neighbouring pixel of the same row.
            out.AddStroke({{10.4 + i, 50.4}, {10.6 + i, 50.6}}, false, red ? kRed : kBlack);
        }
        const PaintPlan plan = PaintPlanner(scene, UnitView(), 100, 100).Geometry();
        size_t black = 0;
        size_t red = 0;
        for (const auto& [key, batch] : plan.batches) {
            (batch.colour == kRed ? red : black) += SubpathCount(batch.dotRuns);
            for (const PathPiece& piece : batch.dotRuns) {
                for (const auto& [begin, end] : piece.subpaths) {
                    EXPECT_EQ(end - begin, 2u) << c.what;  // one line along the row
                    EXPECT_EQ(piece.points[begin].y, piece.points[end - 1].y) << c.what;
                }
            }
        }
        EXPECT_EQ(black, c.blackRuns) << c.what;
        EXPECT_EQ(red, c.redRuns) << c.what;
    }
    // A run covers its pixels from the left edge of the first to the right edge of the last.
    render::Scene scene;
    render::SceneWriter out(scene);
    for (int i = 0; i < 5; ++i) {
        out.BeginObject(i + 1);
        // The dots fall in the pixels 20 to 24, so the run must go from 20.0 to 25.0 and not
        // between the centres of its end pixels.
        out.AddStroke({{20.4 + i, 50.4}, {20.6 + i, 50.6}}, false, kBlack);
    }
    const PaintPlan plan = PaintPlanner(scene, UnitView(), 100, 100).Geometry();
    const PathPiece& run = plan.batches.begin()->second.dotRuns.at(0);
    EXPECT_EQ(run.points.front().x, 20.0);
    EXPECT_EQ(run.points.back().x, 25.0);
}

TEST(PaintPlanTest, PensGoByColourAndMarkedObjectsTakeTheirRolesPenOverTheOthers) {
    render::Scene scene;
    render::SceneWriter out(scene);
    out.BeginObject(1);
    out.AddStroke({{10, 10}, {30, 10}}, false, kRed);
    out.BeginObject(2);
    out.AddStroke({{10, 20}, {30, 20}}, false, kBlack);
    // The second object has strokes in two colours, so the geometry plan spreads it over two
    // batches. The red batch then holds two lines, one from each object.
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
    // The batches are kept in the order they are painted, so the first is the lit one and the last
    // is the selected one that goes over it.
    const PenBatch& first = marked.batches.begin()->second;
    const PenBatch& last = marked.batches.rbegin()->second;
    EXPECT_EQ(first.role, DisplayRole::kLit);
    EXPECT_EQ(SubpathCount(first.lines), 1u);
    EXPECT_EQ(last.role, DisplayRole::kSelected);
    EXPECT_EQ(SubpathCount(last.lines), 2u);  // both its colours in the one selection pen
    const Rgb selected = ColourOf(DisplayRole::kSelected);
    // The role's colour and the scene's colour are separate types, so it is rebuilt from its three
    // parts for the comparison.
    EXPECT_EQ(last.colour, (render::Rgb{selected.r, selected.g, selected.b}));
    EXPECT_EQ(last.width, PenWidthOf(DisplayRole::kSelected));
}

TEST(PaintPlanTest, APartOfTheViewPlansOnlyTheObjectsThatMeetIt) {
    struct Case {
        int segments;  // along the diagonal from 0 to 90
        double from;
        double to;
        size_t meeting;
    };
    // Few objects are planned by one pass over the scene, a small share of many by looking up
    // each one's items: both find the same.
    const Case cases[] = {{10, 17, 30, 2}, {10, 17, 18, 1}, {2000, 17, 18, 23}};
    for (const Case& c : cases) {
        const render::Scene scene = Segments(c.segments, kBlack);
        // The area is given in drawing units, not in pixels, and its two corners lie on the
        // diagonal the segments start from.
        Bounds area;
        area.Add({c.from, c.from});
        area.Add({c.to, c.to});
        const PaintPlan plan = PaintPlanner(scene, UnitView(), 100, 100).Geometry(area);
        ASSERT_EQ(plan.batches.size(), 1u);
        EXPECT_EQ(SubpathCount(plan.batches.begin()->second.lines), c.meeting) << c.segments;
    }
}

TEST(PaintPlanTest, AReplacedObjectShowsOnlyWhatItShowsNow) {
    render::Scene scene = Segments(3, kBlack);
    render::Scene part;
    render::SceneWriter out(part);
    // Number 2 is the object at position 1, the one that is replaced below.
    out.BeginObject(2);
    out.AddStroke({{70, 5}, {90, 5}}, false, kRed);
    out.AddText(render::Text{{70, 8}, 4.0, 0.0, 0.0, render::TextAlign::kLeft, "21", kRed});
    scene.ReplaceObject(1, part);
    scene.ReplaceObject(1, part);  // again: the first replacement goes too
    // The old segment started at x = 30, so a minimum of 70 shows that the bounds are made anew
    // and not widened from the old ones.
    EXPECT_NEAR(scene.objects[1].bounds.minX, 70, 1e-9);
    const PaintPlanner planner(scene, UnitView(), 100, 100);
    const PaintPlan geometry = planner.Geometry();
    ASSERT_EQ(geometry.batches.size(), 2u);
    for (const auto& [key, batch] : geometry.batches) {
        // The comparisons count as 0 or 1: two lines are expected for black, from the untouched
        // objects, and one for red.
        EXPECT_EQ(SubpathCount(batch.lines),
                  2u * (batch.colour == kBlack) + 1u * (batch.colour == kRed));
    }
    // The same part was put in twice, so a second text here would mean that the first replacement
    // was still drawn.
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

TEST(PaintPlanTest, ManyReplacementsPutTheItemsInOrderAgainAndShowTheLastOfEach) {
    render::Scene scene = Segments(5, kBlack);
    // Each of the five objects is replaced 400 times. Only the last five rounds, 1995 to 1999,
    // move the lines up by 1 and make the second one red, so a leftover from an earlier round
    // would show in the height or the colour.
    for (int round = 0; round < 2000; ++round) {
        const auto index = static_cast<uint32_t>(round % 5);
        render::Scene part;
        render::SceneWriter out(part);
        out.BeginObject(static_cast<int>(index) + 1);
        const double y = 10.0 * index + (round >= 1995 ? 1 : 0);
        out.AddStroke({{10, y}, {20, y}}, false, kBlack);
        out.AddStroke({{30, y}, {40, y}}, false, round >= 1995 ? kRed : kBlack);
        scene.ReplaceObject(index, part);
    }
    // Ten strokes are in use at the end. Without any clearing the list would hold 5 + 2 * 2000 =
    // 4005, so the limit shows that clearing takes place while still allowing some emptied items
    // to wait for it.
    EXPECT_LE(scene.strokes.size(), 10u + 2048u);  // emptied items were dropped
    const PaintPlanner planner(scene, UnitView(), 100, 100);
    const PaintPlan geometry = planner.Geometry();
    ASSERT_EQ(geometry.batches.size(), 2u);
    for (const auto& [key, batch] : geometry.batches) {
        EXPECT_EQ(SubpathCount(batch.lines), 5u);  // one black and one red line each
    }
    for (uint32_t i = 0; i < 5; ++i) {
        const PaintPlan marked = planner.Marked({{i, DisplayRole::kLit}});
        ASSERT_EQ(marked.batches.size(), 1u);
        const PathPiece& piece = marked.batches.begin()->second.lines.at(0);
        // Both strokes of the object take the pen of its role, so the black and the red line land
        // in the same piece.
        ASSERT_EQ(piece.subpaths.size(), 2u) << i;
        // Screen y runs downwards, so it is 100 minus the drawing's y. The object at position 2
        // has its lines at 21 and is drawn at 79.
        EXPECT_NEAR(piece.points[0].y, 100 - (10.0 * i + 1), 1e-9) << i;
    }
}

TEST(RedrawRuleTest, OnlyChangesOfWhatTheGeometryLooksLikeDrawGeometryAgain) {
    struct Case {
        model::ChangeKind kind;
        Redraw expected;
    };
    // The cases go from the cheapest answer to the dearest. An attribute is not drawn at all, a
    // display change touches only the marks, and a new text or geometry concerns one object.
    // Adding or removing an object changes the scene itself.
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
