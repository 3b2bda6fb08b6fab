// A drawing as the canvas paints it: polylines with their colour, filled polygons and single
// lines of text, all in drawing coordinates and grouped by the drawing object they show. The
// scene knows nothing of windows; a painter maps it to pixels.
//
// Dashed lines are already cut into their dashes, curves into short chords and blocks into the
// entities they insert, so that painting is only a matter of transforming points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nimbor/model/geometry.h"

namespace nimbor::render {

using model::Point;

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// An axis-aligned box; empty until a point is added.
using model::Box;

// Points [first, first + count) of the scene's point pool.
struct Stroke {
    uint32_t first = 0;
    uint32_t count = 0;
    bool closed = false;
    Rgb colour;
    uint32_t object = 0;  // index into Scene::objects
};

// A filled area: rings [firstRing, firstRing + ringCount) of Scene::rings, filled even-odd so
// that inner rings are holes.
struct Fill {
    uint32_t firstRing = 0;
    uint32_t ringCount = 0;
    Rgb colour;
    uint32_t object = 0;
};

struct Ring {
    uint32_t first = 0;
    uint32_t count = 0;
};

enum class TextAlign { kLeft, kCentre, kRight };

// One line of text. `anchor` lies on the line through the middle of its capital letters, at
// the left end, the middle or the right end as `align` says; `width` is the width the scene
// reckoned with, which a painter that measures the real width may correct by.
struct Text {
    Point anchor;
    double height = 0.0;
    double angleDeg = 0.0;
    double width = 0.0;
    TextAlign align = TextAlign::kLeft;
    std::string text;
    Rgb colour;
    uint32_t object = 0;
};

// Where the colour of an object's dot comes from, when it is too small to draw otherwise.
enum class DotFrom : uint8_t { kNothing, kFill, kStroke };

struct SceneObject {
    int ref = 0;           // the drawing object's reference
    Box bounds;            // of what it shows, its endless lines left out
    bool endless = false;  // it shows a line without ends (RAY, XLINE): drawn at every view
    // The colour of its first stroke, or of its first fill when it has no stroke.
    DotFrom dotFrom = DotFrom::kNothing;
    Rgb dotColour;
};

struct Scene {
    std::vector<Point> points;
    std::vector<Stroke> strokes;
    std::vector<Ring> rings;
    std::vector<Fill> fills;
    std::vector<Text> texts;
    std::vector<SceneObject> objects;

    // Strokes, fills and texts are in object order up to these counts; the items after them
    // are those of objects replaced since, and a replaced object's old items are left empty
    // (no points, no rings, no text).
    static constexpr size_t kAll = static_cast<size_t>(-1);
    size_t orderedStrokes = kAll;
    size_t orderedFills = kAll;
    size_t orderedTexts = kAll;

    Box Bounds() const;

    // Object `index` shows what the one object of `part` shows instead of what it showed.
    void ReplaceObject(uint32_t index, const Scene& part);
};

// Letters of a drawing's text are about this much of the text height wide on average.
inline constexpr double kLetterWidthFactor = 0.8;

// Width of a text line of `height` as the scene reckons it (by its characters, not its bytes).
double EstimatedWidth(const std::string& text, double height);

// Coordinates beyond this are no drawing's: what reaches them is left out of the scene, so that
// neither the view's fit nor the graphics library ever sees them.
inline constexpr double kFarthest = 1e12;

// True when the point is finite and within kFarthest of the origin on both axes.
bool Drawable(Point p);

// Collects what one drawing object shows into a scene. Strokes, rings and texts with a point
// that is not Drawable are left out whole.
class SceneWriter {
public:
    explicit SceneWriter(Scene& scene) : scene_(scene) {}

    // Starts the next object; everything added until the next call belongs to it.
    void BeginObject(int ref);

    // A polyline of at least one point; a single point shows as a dot.
    void AddStroke(const std::vector<Point>& points, bool closed, Rgb colour);
    void AddFill(const std::vector<std::vector<Point>>& rings, Rgb colour);
    void AddText(Text text);
    // A line from `from` through `to` and on (both ways when `bothWays`), far past any view;
    // it counts for no box, so that fitting a view leaves it out.
    void AddEndlessLine(Point from, Point to, bool bothWays, Rgb colour);

    Scene& Target() { return scene_; }

private:
    SceneObject& Current();
    uint32_t CurrentIndex();
    void Cover(Point p);

    Scene& scene_;
};

}  // namespace nimbor::render
