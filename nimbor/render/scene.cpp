/*
 * Collects drawn shapes in flat arrays and lets one object's shapes be replaced later. Strokes and
 * rings refer to ranges of one shared point array, fills to ranges of rings, and strokes, fills
 * and texts carry the index of their object. The writer appends to the newest object, which leaves
 * the items in object order, and grows its bounds along the way. A replacement empties the old
 * items, appends the new ones at the end and restores the order only once enough have gathered.
 */
#include "nimbor/render/scene.h"

#include <algorithm>
#include <cmath>

namespace nimbor::render {
namespace {

constexpr double kPi = 3.14159265358979323846;

size_t CharacterCount(const std::string& text) {
    size_t n = 0;
    for (char c : text) {
        // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the two bytes C3
        // 98 of a diameter sign count as one character.
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

}  // namespace

Box Scene::Bounds() const {
    Box box;
    for (const SceneObject& object : objects) {
        box.Include(object.bounds);
    }
    return box;
}

namespace {

// Empties the items of `object`: those in object order found by halving, the later ones by
// looking at each.
template <typename Item, typename Empty>
void EmptyItemsOf(std::vector<Item>& items, size_t ordered, uint32_t object, Empty empty) {
    // Items before `ordered` must be sorted by object, or the halving misses some. Emptying
    // instead of erasing keeps the positions, and with them the value of `ordered`.
    const auto orderedEnd = items.begin() + static_cast<std::ptrdiff_t>(ordered);
    auto it = std::lower_bound(items.begin(), orderedEnd, object,
                               [](const Item& item, uint32_t o) { return item.object < o; });
    for (; it != orderedEnd && it->object == object; ++it) {
        empty(*it);
    }
    for (it = orderedEnd; it != items.end(); ++it) {
        if (it->object == object) {
            empty(*it);
        }
    }
}

// Puts the later items back into object order among the others and drops the emptied ones.
template <typename Item, typename IsEmpty>
void Reorder(std::vector<Item>& items, size_t& ordered, IsEmpty isEmpty) {
    const auto byObject = [](const Item& a, const Item& b) { return a.object < b.object; };
    const auto later = items.begin() + static_cast<std::ptrdiff_t>(std::min(ordered, items.size()));
    // Both the sort and the merge are stable, so the items of one object keep the order they were
    // added in.
    std::stable_sort(later, items.end(), byObject);
    std::inplace_merge(items.begin(), later, items.end(), byObject);
    items.erase(std::remove_if(items.begin(), items.end(), isEmpty), items.end());
    // kAll stands for "everything is in order"; the next replacement turns it back into a count.
    ordered = Scene::kAll;
}

// Later items are looked through one by one; past this many they are put in order again.
constexpr size_t kMostLaterItems = 2048;

}  // namespace

void Scene::ReplaceObject(uint32_t index, const Scene& part) {
    if (index >= objects.size()) {
        return;
    }
    // The three counts are set and reset together, so testing one is enough. They are taken before
    // anything is appended, to mark where the later items begin.
    if (orderedStrokes == kAll) {
        orderedStrokes = strokes.size();
        orderedFills = fills.size();
        orderedTexts = texts.size();
    }
    EmptyItemsOf(strokes, orderedStrokes, index, [](Stroke& s) { s.count = 0; });
    EmptyItemsOf(fills, orderedFills, index, [](Fill& f) { f.ringCount = 0; });
    EmptyItemsOf(texts, orderedTexts, index, [](Text& t) { t.text.clear(); });
    // The part's indices count from its own start and are shifted by what is already here: with
    // 100 points present, a stroke that begins at 0 begins at 100. Both bases must be taken before
    // the arrays grow. The old points and rings stay in place, since removing them would shift the
    // ranges of other items.
    const auto pointBase = static_cast<uint32_t>(points.size());
    const auto ringBase = static_cast<uint32_t>(rings.size());
    points.insert(points.end(), part.points.begin(), part.points.end());
    for (Stroke stroke : part.strokes) {
        stroke.first += pointBase;
        stroke.object = index;
        strokes.push_back(stroke);
    }
    for (Ring ring : part.rings) {
        ring.first += pointBase;
        rings.push_back(ring);
    }
    for (Fill fill : part.fills) {
        fill.firstRing += ringBase;
        fill.object = index;
        fills.push_back(fill);
    }
    for (Text text : part.texts) {
        text.object = index;
        texts.push_back(std::move(text));
    }
    SceneObject& object = objects[index];
    // The ref outlives the replacement, while bounds and the rest come from the part's first
    // object. All the part's items go to this one index, so a part should hold a single object;
    // one without objects leaves an empty record.
    const int ref = object.ref;
    object = part.objects.empty() ? SceneObject{} : part.objects.front();
    object.ref = ref;
    // Emptied items among the later ones count too, so replacing the same object over and over
    // also leads to a reorder.
    if ((strokes.size() - orderedStrokes) + (fills.size() - orderedFills) +
            (texts.size() - orderedTexts) >
        kMostLaterItems) {
        Reorder(strokes, orderedStrokes, [](const Stroke& s) { return s.count == 0; });
        Reorder(fills, orderedFills, [](const Fill& f) { return f.ringCount == 0; });
        Reorder(texts, orderedTexts, [](const Text& t) { return t.text.empty(); });
    }
}

bool Drawable(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kFarthest &&
           std::fabs(p.y) <= kFarthest;
}

namespace {

bool AllDrawable(const std::vector<Point>& points) {
    return std::all_of(points.begin(), points.end(), Drawable);
}

}  // namespace

double EstimatedWidth(const std::string& text, double height) {
    return kLetterWidthFactor * height * static_cast<double>(CharacterCount(text));
}

void SceneWriter::BeginObject(int ref) {
    scene_.objects.push_back(SceneObject{ref, {}});
}

uint32_t SceneWriter::CurrentIndex() {
    // Makes sure that an object exists; with none, size() - 1 would wrap around.
    Current();
    return static_cast<uint32_t>(scene_.objects.size() - 1);
}

SceneObject& SceneWriter::Current() {
    if (scene_.objects.empty()) {
        BeginObject(0);
    }
    return scene_.objects.back();
}

void SceneWriter::Cover(Point p) {
    Current().bounds.Add(p);
}

void SceneWriter::AddStroke(const std::vector<Point>& points, bool closed, Rgb colour) {
    // One point that is not drawable drops the whole stroke, before an object is created for it.
    if (points.empty() || !AllDrawable(points)) {
        return;
    }
    const auto object = CurrentIndex();
    scene_.strokes.push_back(Stroke{static_cast<uint32_t>(scene_.points.size()),
                                    static_cast<uint32_t>(points.size()), closed, colour, object});
    for (const Point& p : points) {
        scene_.points.push_back(p);
        Cover(p);
    }
    SceneObject& current = Current();
    // The first stroke sets the dot's colour and takes over from a fill; later strokes leave it
    // alone.
    if (current.dotFrom != DotFrom::kStroke) {
        current.dotFrom = DotFrom::kStroke;
        current.dotColour = colour;
    }
}

void SceneWriter::AddEndlessLine(Point from, Point to, bool bothWays, Rgb colour) {
    const double length = model::Distance(from, to);
    if (!Drawable(from) || !Drawable(to) || !(length > 0.0)) {
        return;
    }
    // Far enough to cross any canvas at any zoom that shows the line's base point, near enough
    // to stay Drawable.
    const double reach = kFarthest / 1000.0;
    const Point d{(to.x - from.x) / length * reach, (to.y - from.y) / length * reach};
    // A line that runs one way starts at its base point, and only the other end is moved far out.
    const Point start = bothWays ? Point{from.x - d.x, from.y - d.y} : from;
    const uint32_t object = CurrentIndex();
    scene_.strokes.push_back(
        Stroke{static_cast<uint32_t>(scene_.points.size()), 2, false, colour, object});
    scene_.points.push_back(start);
    scene_.points.push_back(Point{from.x + d.x, from.y + d.y});
    // The far ends are not passed to Cover, as they would swell the bounds to a huge size; the
    // flag tells that the object reaches beyond them.
    Current().endless = true;
}

void SceneWriter::AddFill(const std::vector<std::vector<Point>>& rings, Rgb colour) {
    const auto object = CurrentIndex();
    Fill fill{static_cast<uint32_t>(scene_.rings.size()), 0, colour, object};
    for (const std::vector<Point>& ring : rings) {
        // A ring that fails is left out on its own and the others still make up the fill.
        if (ring.size() < 3 || !AllDrawable(ring)) {
            continue;
        }
        scene_.rings.push_back(
            Ring{static_cast<uint32_t>(scene_.points.size()), static_cast<uint32_t>(ring.size())});
        for (const Point& p : ring) {
            scene_.points.push_back(p);
            Cover(p);
        }
        ++fill.ringCount;
    }
    if (fill.ringCount > 0) {
        scene_.fills.push_back(fill);
        SceneObject& current = Current();
        // A fill gives the dot its colour only if nothing has done so before, so a stroke keeps
        // precedence whichever comes first.
        if (current.dotFrom == DotFrom::kNothing) {
            current.dotFrom = DotFrom::kFill;
            current.dotColour = colour;
        }
    }
}

void SceneWriter::AddText(Text text) {
    // The negated comparisons also turn away a height that is NaN.
    if (text.text.empty() || !(text.height > 0.0) || !(text.height <= kFarthest) ||
        !std::isfinite(text.angleDeg) || !Drawable(text.anchor)) {
        return;
    }
    text.object = CurrentIndex();
    if (text.width <= 0.0) {
        text.width = EstimatedWidth(text.text, text.height);
    }
    const double r = text.angleDeg * kPi / 180.0;
    const double dx = std::cos(r);
    const double dy = std::sin(r);
    const double start = text.align == TextAlign::kLeft     ? 0.0
                         : text.align == TextAlign::kCentre ? -text.width / 2
                                                            : -text.width;
    // Covers the four corners of the turned text box, which is centred on the anchor across the
    // text. A left-aligned text 10 wide and 2 high, turned by 90 degrees at the origin, covers x
    // from -1 to 1 and y from 0 to 10.
    for (double along : {start, start + text.width}) {
        for (double across : {-text.height / 2, text.height / 2}) {
            Cover(Point{text.anchor.x + dx * along - dy * across,
                        text.anchor.y + dy * along + dx * across});
        }
    }
    scene_.texts.push_back(std::move(text));
}

}  // namespace nimbor::render
