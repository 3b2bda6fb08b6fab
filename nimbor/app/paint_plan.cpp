#include "nimbor/app/paint_plan.h"

#include <algorithm>
#include <cmath>

namespace nimbor::app {
namespace {

// A font's pixel size is its line height; its capital letters are about 0.62 of it high
// (measured on the canvas), and a drawing's text height is the height of its capitals.
constexpr double kFontLineToLetterHeight = 1.62;
// Chords within this many pixels of each other draw as one.
constexpr double kSameChordPixels = 0.1;

// The graphics library keeps coordinates in a fixed-point range of some million pixels; what
// lies beyond is cut off far outside the canvas instead of wrapping round there.
bool Inside(const ScreenPoint& s) {
    return std::fabs(s.x) <= kGuardPixels && std::fabs(s.y) <= kGuardPixels;
}

bool Meets(const render::Box& box, const Bounds& area) {
    return !box.empty && box.maxX >= area.minX && box.minX <= area.maxX && box.maxY >= area.minY &&
           box.minY <= area.maxY;
}

// Calls `use` on the items of `items` that belong to `object`: those of the first `ordered`
// (in object order, as a scene writes them) found by halving, the later ones (of replaced
// objects) by looking at each.
template <typename Item, typename Use>
void ForItemsOf(const std::vector<Item>& items, size_t ordered, uint32_t object, Use use) {
    const size_t sorted = std::min(ordered, items.size());
    const auto orderedEnd = items.begin() + static_cast<std::ptrdiff_t>(sorted);
    auto it = std::lower_bound(items.begin(), orderedEnd, object,
                               [](const Item& item, uint32_t o) { return item.object < o; });
    for (; it != orderedEnd && it->object == object; ++it) {
        use(*it);
    }
    for (it = orderedEnd; it != items.end(); ++it) {
        if (it->object == object) {
            use(*it);
        }
    }
}

}  // namespace

Showing ShowingOf(const render::SceneObject& object, const Bounds& visible, double scale) {
    if (object.endless) {
        return Showing::kWhole;  // its line may cross the canvas from far away
    }
    if (!Meets(object.bounds, visible)) {
        return Showing::kHidden;
    }
    // An object smaller than a pixel shows as its one pixel, as it would anyway.
    const bool tiny =
        object.bounds.Width() * scale < kTinyPixels && object.bounds.Height() * scale < kTinyPixels;
    return tiny ? Showing::kAsDot : Showing::kWhole;
}

// Collects subpaths into the pen batches of a plan, opening a new piece of a batch's path where
// the last one is full; dots of tiny objects are drawn once per pixel.
class PaintPlanner::Collector {
public:
    Collector(PaintPlan& plan, size_t mostPoints, double width, double height)
        : plan_(plan),
          mostPoints_(std::max<size_t>(mostPoints, 2)),
          width_(static_cast<int>(std::max(0.0, width))),
          height_(static_cast<int>(std::max(0.0, height))),
          dotted_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

    PenBatch& BatchOf(DisplayRole role, render::Rgb own) {
        const render::Rgb colour = role == DisplayRole::kNormal ? own : [&] {
            const Rgb c = ColourOf(role);
            return render::Rgb{c.r, c.g, c.b};
        }();
        const uint32_t key = (static_cast<uint32_t>(role) << 24) | (uint32_t{colour.r} << 16) |
                             (uint32_t{colour.g} << 8) | colour.b;
        auto it = plan_.batches.find(key);
        if (it == plan_.batches.end()) {
            PenBatch batch;
            batch.role = role;
            batch.colour = colour;
            batch.width = PenWidthOf(role);
            it = plan_.batches.emplace(key, std::move(batch)).first;
        }
        return it->second;
    }

    // A piece of `pieces` with room for `points` more, unless no piece could hold them.
    PathPiece& Room(std::vector<PathPiece>& pieces, size_t points) {
        if (pieces.empty() ||
            (pieces.back().PointCount() > 0 && pieces.back().PointCount() + points > mostPoints_)) {
            pieces.emplace_back();
        }
        return pieces.back();
    }

    void MoveTo(PenBatch& batch, ScreenPoint p) {
        PathPiece& piece = Room(batch.lines, 2);
        const auto at = static_cast<uint32_t>(piece.points.size());
        piece.points.push_back(p);
        piece.subpaths.emplace_back(at, at + 1);
    }

    // Continues the last subpath; a full piece ends it, and it goes on in a new one.
    void LineTo(PenBatch& batch, ScreenPoint p) {
        if (batch.lines.back().PointCount() >= mostPoints_) {
            const ScreenPoint last = batch.lines.back().points.back();
            batch.lines.emplace_back();
            MoveTo(batch, last);
        }
        PathPiece& piece = batch.lines.back();
        piece.points.push_back(p);
        piece.subpaths.back().second = static_cast<uint32_t>(piece.points.size());
    }

    // One pixel at the box's middle; a normal object's only where no other dot is yet.
    void Dot(PenBatch& batch, const render::Box& box, const ViewTransform& view) {
        const ScreenPoint s =
            view.ToScreen(model::Point{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2});
        const int x = static_cast<int>(std::floor(s.x));
        const int y = static_cast<int>(std::floor(s.y));
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return;
        }
        char& done =
            dotted_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        if (done != 0 && batch.role == DisplayRole::kNormal) {
            return;
        }
        done = 1;
        MoveTo(batch, ScreenPoint{double(x), y + 0.5});
        LineTo(batch, ScreenPoint{x + 1.0, y + 0.5});
    }

    PaintPlan& Plan() { return plan_; }

private:
    PaintPlan& plan_;
    size_t mostPoints_;
    int width_;
    int height_;
    std::vector<char> dotted_;  // pixels that have a dot already
};

PaintPlanner::PaintPlanner(const render::Scene& scene, const ViewTransform& view, double width,
                           double height, size_t mostPointsPerPiece)
    : scene_(scene), view_(view), width_(width), height_(height), mostPoints_(mostPointsPerPiece) {}

PaintPlan PaintPlanner::Geometry() const {
    return Geometry(view_.Visible(width_, height_));
}

PaintPlan PaintPlanner::Geometry(const Bounds& area) const {
    PaintPlan plan;
    Collector out(plan, mostPoints_, width_, height_);
    const Bounds visible = view_.Visible(width_, height_);
    const double scale = view_.Scale();
    // Showing is decided by the whole view, so that an object cut by `area` looks as it does
    // when the whole view is drawn.
    std::vector<Showing> showing(scene_.objects.size(), Showing::kHidden);
    for (size_t i = 0; i < scene_.objects.size(); ++i) {
        const render::SceneObject& object = scene_.objects[i];
        if (object.endless || Meets(object.bounds, area)) {
            showing[i] = ShowingOf(object, visible, scale);
        }
    }
    // One pass over each kind of item, in the order the scene holds them.
    for (const render::Stroke& stroke : scene_.strokes) {
        PlanStroke(stroke, DisplayRole::kNormal, showing[stroke.object], out);
    }
    for (const render::Fill& fill : scene_.fills) {
        PlanFill(fill, DisplayRole::kNormal, showing[fill.object], out);
    }
    for (const render::Text& text : scene_.texts) {
        PlanText(text, DisplayRole::kNormal, showing[text.object], out);
    }
    return plan;
}

PaintPlan PaintPlanner::Marked(const MarkedObjects& marked) const {
    PaintPlan plan;
    Collector out(plan, mostPoints_, width_, height_);
    const Bounds visible = view_.Visible(width_, height_);
    for (const auto& [object, role] : marked) {
        if (object >= scene_.objects.size()) {
            continue;
        }
        Showing showing = ShowingOf(scene_.objects[object], visible, view_.Scale());
        ForItemsOf(scene_.strokes, scene_.orderedStrokes, object,
                   [&](const render::Stroke& s) { PlanStroke(s, role, showing, out); });
        ForItemsOf(scene_.fills, scene_.orderedFills, object,
                   [&](const render::Fill& f) { PlanFill(f, role, showing, out); });
        ForItemsOf(scene_.texts, scene_.orderedTexts, object,
                   [&](const render::Text& t) { PlanText(t, role, showing, out); });
    }
    return plan;
}

// A tiny object's first stroke or fill draws its dot, and then it is done.
bool PaintPlanner::DrawnAsDot(uint32_t object, DisplayRole role, render::Rgb colour,
                              Showing& showing, Collector& out) const {
    if (showing != Showing::kAsDot) {
        return false;
    }
    out.Dot(out.BatchOf(role, colour), scene_.objects[object].bounds, view_);
    showing = Showing::kHidden;
    return true;
}

void PaintPlanner::PlanText(const render::Text& text, DisplayRole role, Showing showing,
                            Collector& out) const {
    const double pixels = text.height * view_.Scale();
    if (showing != Showing::kWhole || text.text.empty() || pixels < kSmallestTextPixels) {
        return;
    }
    const Rgb roleColour = ColourOf(role);
    out.Plan().texts.push_back(PlannedText{
        &text, role,
        role == DisplayRole::kNormal ? text.colour
                                     : render::Rgb{roleColour.r, roleColour.g, roleColour.b},
        std::max(1, static_cast<int>(std::lround(pixels * kFontLineToLetterHeight)))});
}

void PaintPlanner::PlanStroke(const render::Stroke& stroke, DisplayRole role, Showing& showing,
                              Collector& out) const {
    if (showing == Showing::kHidden || stroke.count == 0 ||
        DrawnAsDot(stroke.object, role, stroke.colour, showing, out)) {
        return;
    }
    PenBatch& batch = out.BatchOf(role, stroke.colour);
    const model::Point* p = &scene_.points[stroke.first];
    const ScreenPoint a = view_.ToScreen(p[0]);
    if (stroke.count == 1) {
        if (Inside(a)) {
            out.MoveTo(batch, a);
            out.LineTo(batch, ScreenPoint{a.x + 1, a.y});  // a dot still shows as one pixel
        }
        return;
    }
    bool open = false;  // a subpath is being drawn
    ScreenPoint last = a;
    const uint32_t n = stroke.closed ? stroke.count + 1 : stroke.count;
    for (uint32_t i = 1; i < n; ++i) {
        const ScreenPoint s = view_.ToScreen(p[i % stroke.count]);
        if (Inside(last) && Inside(s)) {
            if (open && i + 1 < n && std::fabs(s.x - last.x) < kSameChordPixels &&
                std::fabs(s.y - last.y) < kSameChordPixels) {
                continue;
            }
            if (!open) {
                out.MoveTo(batch, last);
                open = true;
            }
            out.LineTo(batch, s);
        } else {
            ScreenPoint from = last;
            ScreenPoint to = s;
            if (ClipToSquare(from, to, kGuardPixels)) {
                out.MoveTo(batch, from);
                out.LineTo(batch, to);
            }
            open = false;
        }
        last = s;
    }
}

void PaintPlanner::PlanFill(const render::Fill& fill, DisplayRole role, Showing& showing,
                            Collector& out) const {
    if (showing == Showing::kHidden || fill.ringCount == 0 ||
        DrawnAsDot(fill.object, role, fill.colour, showing, out)) {
        return;
    }
    std::vector<const render::Ring*> rings;
    size_t points = 0;
    for (uint32_t r = 0; r < fill.ringCount; ++r) {
        const render::Ring& ring = scene_.rings[fill.firstRing + r];
        const model::Point* p = &scene_.points[ring.first];
        bool inside = true;
        for (uint32_t i = 0; i < ring.count && inside; ++i) {
            inside = Inside(view_.ToScreen(p[i]));
        }
        if (inside) {  // left out rather than wrapped round by the graphics library
            rings.push_back(&ring);
            points += ring.count;
        }
    }
    if (rings.empty()) {
        return;
    }
    PathPiece& piece = out.Room(out.BatchOf(role, fill.colour).fills, points);
    for (const render::Ring* ring : rings) {
        const auto at = static_cast<uint32_t>(piece.points.size());
        for (uint32_t i = 0; i < ring->count; ++i) {
            piece.points.push_back(view_.ToScreen(scene_.points[ring->first + i]));
        }
        piece.subpaths.emplace_back(at, static_cast<uint32_t>(piece.points.size()));
    }
}

}  // namespace nimbor::app
