#include "nimbor/app/logic/paint_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
void ForOrderedItemsOf(const std::vector<Item>& items, size_t ordered, uint32_t object, Use use) {
    const auto orderedEnd =
        items.begin() + static_cast<std::ptrdiff_t>(std::min(ordered, items.size()));
    auto it = std::lower_bound(items.begin(), orderedEnd, object,
                               [](const Item& item, uint32_t o) { return item.object < o; });
    for (; it != orderedEnd && it->object == object; ++it) {
        use(*it);
    }
}

template <typename Item, typename Use>
void ForLaterItems(const std::vector<Item>& items, size_t ordered, Use use) {
    for (size_t i = std::min(ordered, items.size()); i < items.size(); ++i) {
        use(items[i]);
    }
}

template <typename Item, typename Use>
void ForItemsOf(const std::vector<Item>& items, size_t ordered, uint32_t object, Use use) {
    ForOrderedItemsOf(items, ordered, object, use);
    ForLaterItems(items, ordered, [&](const Item& item) {
        if (item.object == object) {
            use(item);
        }
    });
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
// the last one is full. Dots of tiny objects are kept per pixel and drawn as runs of pixels
// along each row, so that a dense area costs one line a row instead of one per object.
class PaintPlanner::Collector {
public:
    // Dots are kept for the pixels [left, left + width) x [top, top + height) only.
    Collector(PaintPlan& plan, size_t mostPoints, int left, int top, int width, int height)
        : plan_(plan),
          mostPoints_(std::max<size_t>(mostPoints, 2)),
          left_(left),
          top_(top),
          width_(std::max(0, width)),
          height_(std::max(0, height)) {}

    PenBatch& BatchOf(DisplayRole role, render::Rgb own) {
        if (last_ != nullptr && last_->role == role &&
            (role != DisplayRole::kNormal || last_->colour == own)) {
            return *last_;
        }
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
            withDots_.push_back(&it->second);
            it->second.dotSlot = static_cast<uint32_t>(withDots_.size());
        }
        last_ = &it->second;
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
        const int x = static_cast<int>(std::floor(s.x)) - left_;
        const int y = static_cast<int>(std::floor(s.y)) - top_;
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return;
        }
        if (dotted_.empty()) {
            dotted_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
        }
        dotRows_.first = std::min(dotRows_.first, y);
        dotRows_.second = std::max(dotRows_.second, y + 1);
        uint32_t& slot =
            dotted_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        if (slot != 0 && batch.role == DisplayRole::kNormal) {
            return;
        }
        slot = batch.dotSlot;
    }

    // Adds the dots to their pens: each run of neighbouring pixels of one pen in a row as one
    // box a pixel high, which the graphics library fills far faster than it strokes lines.
    void FinishDots() {
        for (int y = dotRows_.first; y < dotRows_.second; ++y) {
            const uint32_t* row = &dotted_[static_cast<size_t>(y) * static_cast<size_t>(width_)];
            for (int x = 0; x < width_;) {
                const uint32_t slot = row[x];
                int end = x + 1;
                while (end < width_ && row[end] == slot) {
                    ++end;
                }
                if (slot != 0) {
                    const double rowY = top_ + y + 0.5;
                    PathPiece& piece = Room(withDots_[slot - 1]->dotRuns, 2);
                    const auto at = static_cast<uint32_t>(piece.points.size());
                    piece.points.push_back(ScreenPoint{double(left_ + x), rowY});
                    piece.points.push_back(ScreenPoint{double(left_ + end), rowY});
                    piece.subpaths.emplace_back(at, at + 2);
                }
                x = end;
            }
        }
    }

    PaintPlan& Plan() { return plan_; }

private:
    PaintPlan& plan_;
    size_t mostPoints_;
    int left_;
    int top_;
    int width_;
    int height_;
    std::vector<uint32_t> dotted_;  // by pixel: the dot's pen's slot, 0 for none
    std::pair<int, int> dotRows_{std::numeric_limits<int>::max(), 0};  // rows with dots
    std::vector<PenBatch*> withDots_;                                  // pens by slot - 1
    PenBatch* last_ = nullptr;  // the pen asked for last, most often asked for next
};

PaintPlanner::PaintPlanner(const render::Scene& scene, const ViewTransform& view, double width,
                           double height, size_t mostPointsPerPiece)
    : scene_(scene), view_(view), width_(width), height_(height), mostPoints_(mostPointsPerPiece) {}

PaintPlan PaintPlanner::Geometry() const {
    return Geometry(view_.Visible(width_, height_));
}

PaintPlan PaintPlanner::Geometry(const Bounds& area) const {
    PaintPlan plan;
    const Bounds visible = view_.Visible(width_, height_);
    const double scale = view_.Scale();
    // Dots only where the area is on the canvas.
    const ScreenPoint topLeft = view_.ToScreen(model::Point{area.minX, area.maxY});
    const ScreenPoint bottomRight = view_.ToScreen(model::Point{area.maxX, area.minY});
    const int left = static_cast<int>(std::clamp(std::floor(topLeft.x), 0.0, width_));
    const int top = static_cast<int>(std::clamp(std::floor(topLeft.y), 0.0, height_));
    const int right = static_cast<int>(std::clamp(std::ceil(bottomRight.x) + 1, 0.0, width_));
    const int bottom = static_cast<int>(std::clamp(std::ceil(bottomRight.y) + 1, 0.0, height_));
    Collector out(plan, mostPoints_, left, top, right - left, bottom - top);
    // Showing is decided by the whole view, so that an object cut by `area` looks as it does
    // when the whole view is drawn.
    std::vector<Showing> showing(scene_.objects.size(), Showing::kHidden);
    std::vector<uint32_t> meeting;
    for (size_t i = 0; i < scene_.objects.size(); ++i) {
        const render::SceneObject& object = scene_.objects[i];
        if (!object.endless && !Meets(object.bounds, area)) {
            continue;
        }
        const Showing shows = ShowingOf(object, visible, scale);
        if (shows == Showing::kWhole) {
            showing[i] = shows;
            meeting.push_back(static_cast<uint32_t>(i));
        } else if (shows == Showing::kAsDot && object.dotFrom != render::DotFrom::kNothing) {
            // Its dot needs nothing of its items: most of a large drawing at a view that shows
            // all of it.
            out.Dot(out.BatchOf(DisplayRole::kNormal, object.dotColour), object.bounds, view_);
        }
    }
    // Few objects to draw whole: their items are found by halving.
    if (meeting.size() < scene_.objects.size() / 16) {
        const DisplayRole normal = DisplayRole::kNormal;
        for (uint32_t object : meeting) {
            Showing& shows = showing[object];
            ForOrderedItemsOf(scene_.strokes, scene_.orderedStrokes, object,
                              [&](const render::Stroke& s) { PlanStroke(s, normal, shows, out); });
            ForOrderedItemsOf(scene_.fills, scene_.orderedFills, object,
                              [&](const render::Fill& f) { PlanFill(f, normal, shows, out); });
            ForOrderedItemsOf(scene_.texts, scene_.orderedTexts, object,
                              [&](const render::Text& t) { PlanText(t, normal, shows, out); });
        }
        ForLaterItems(scene_.strokes, scene_.orderedStrokes, [&](const render::Stroke& s) {
            PlanStroke(s, normal, showing[s.object], out);
        });
        ForLaterItems(scene_.fills, scene_.orderedFills,
                      [&](const render::Fill& f) { PlanFill(f, normal, showing[f.object], out); });
        ForLaterItems(scene_.texts, scene_.orderedTexts,
                      [&](const render::Text& t) { PlanText(t, normal, showing[t.object], out); });
        out.FinishDots();
        return plan;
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
    out.FinishDots();
    return plan;
}

PaintPlan PaintPlanner::Marked(const MarkedObjects& marked) const {
    PaintPlan plan;
    Collector out(plan, mostPoints_, 0, 0, static_cast<int>(width_), static_cast<int>(height_));
    const Bounds visible = view_.Visible(width_, height_);
    for (const auto& [object, role] : marked) {
        if (object >= scene_.objects.size()) {
            continue;
        }
        Showing showing = ShowingOf(scene_.objects[object], visible, view_.Scale());
        PlanItemsOf(object, role, showing, out);
    }
    out.FinishDots();
    return plan;
}

void PaintPlanner::PlanItemsOf(uint32_t object, DisplayRole role, Showing& showing,
                               Collector& out) const {
    if (showing == Showing::kHidden) {
        return;
    }
    ForItemsOf(scene_.strokes, scene_.orderedStrokes, object,
               [&](const render::Stroke& s) { PlanStroke(s, role, showing, out); });
    ForItemsOf(scene_.fills, scene_.orderedFills, object,
               [&](const render::Fill& f) { PlanFill(f, role, showing, out); });
    ForItemsOf(scene_.texts, scene_.orderedTexts, object,
               [&](const render::Text& t) { PlanText(t, role, showing, out); });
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
