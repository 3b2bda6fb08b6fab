// What the canvas strokes and fills for a scene at a view, decided without a toolkit: objects
// outside the view are left out, objects smaller than a pixel are merged into single pixels, and
// what remains is collected into paths of one pen each (a role and a colour), cut into pieces of
// a bounded size, so that the graphics library is called once per piece and never meets a path
// larger than it can hold, however large the drawing.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "nimbor/app/logic/display_style.h"
#include "nimbor/app/logic/view_transform.h"
#include "nimbor/render/scene.h"

namespace nimbor::app {

// How an object shows at a view.
enum class Showing { kHidden, kWhole, kAsDot };

// Objects whose box is smaller than this on screen are drawn as one dot.
inline constexpr double kTinyPixels = 1.5;

Showing ShowingOf(const render::SceneObject& object, const Bounds& visible, double scale);

// Subpaths of one path: points [begin, end) of `points` each.
struct PathPiece {
    std::vector<ScreenPoint> points;
    std::vector<std::pair<uint32_t, uint32_t>> subpaths;
    size_t PointCount() const { return points.size(); }
};

// Everything drawn in one pen, lines stroked and rings filled even-odd.
struct PenBatch {
    DisplayRole role = DisplayRole::kNormal;
    render::Rgb colour;
    int width = 1;
    std::vector<PathPiece> lines;
    // Pixels of tiny objects: each subpath two points, from the left edge of a run of pixels in
    // a row to its right edge, through the middle of the row.
    std::vector<PathPiece> dotRuns;
    std::vector<PathPiece> fills;
    uint32_t dotSlot = 0;  // how the planner finds the pen of a pixel's dot
};

struct PlannedText {
    const render::Text* text = nullptr;
    DisplayRole role = DisplayRole::kNormal;
    render::Rgb colour;
    int fontPixels = 0;
};

struct PaintPlan {
    // In drawing order: lit and selected pens come after the others, so they are drawn over.
    std::map<uint32_t, PenBatch> batches;
    std::vector<PlannedText> texts;
};

// The objects drawn in a role of their own (lit, selected), by their index in the scene.
using MarkedObjects = std::vector<std::pair<uint32_t, DisplayRole>>;

class PaintPlanner {
public:
    // A path piece is closed once it holds this many points.
    static constexpr size_t kMostPointsPerPiece = 20000;

    PaintPlanner(const render::Scene& scene, const ViewTransform& view, double width, double height,
                 size_t mostPointsPerPiece = kMostPointsPerPiece);

    // Every object the view shows, or those whose box meets `area` (drawing coordinates), in
    // its own colour.
    PaintPlan Geometry() const;
    PaintPlan Geometry(const Bounds& area) const;
    // Only the marked objects, in their role's colour and pen.
    PaintPlan Marked(const MarkedObjects& marked) const;

private:
    class Collector;
    // The strokes, fills and texts of one object.
    void PlanItemsOf(uint32_t object, DisplayRole role, Showing& showing, Collector& out) const;
    // `showing` is the object's, which its first item drawn as a dot turns to kHidden.
    void PlanStroke(const render::Stroke& stroke, DisplayRole role, Showing& showing,
                    Collector& out) const;
    // The fill's rings stay in one piece, so that its holes stay holes.
    void PlanFill(const render::Fill& fill, DisplayRole role, Showing& showing,
                  Collector& out) const;
    void PlanText(const render::Text& text, DisplayRole role, Showing showing,
                  Collector& out) const;
    bool DrawnAsDot(uint32_t object, DisplayRole role, render::Rgb colour, Showing& showing,
                    Collector& out) const;

    const render::Scene& scene_;
    ViewTransform view_;
    double width_;
    double height_;
    size_t mostPoints_;
};

// Texts smaller than this on screen cannot be read; drawing them only costs time.
inline constexpr double kSmallestTextPixels = 3.0;
// Screen coordinates are kept within this many pixels of the canvas's corner.
inline constexpr double kGuardPixels = 1e6;

}  // namespace nimbor::app
