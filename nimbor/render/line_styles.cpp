/*
 * Works out the colour, linetype, layer and visibility an entity is drawn with, and cuts polylines
 * into dashes. The tables of a document are read on construction; looking up an entity then
 * resolves its own values against those of its layer and against what the enclosing insert hands
 * down. The resolved linetype name leads to a pattern, and the dash cutter takes a pattern with a
 * scale and reports each piece through a callback. Table names are stored trimmed and upper-cased,
 * so a lookup has to use the same form or it misses.
 */
#include "nimbor/render/line_styles.h"

#include <cctype>
#include <cmath>

#include "nimbor/render/aci_colours.h"

namespace nimbor::render {
namespace {

constexpr int kNameCode = 2;
constexpr int kLayerCode = 8;
constexpr int kLinetypeCode = 6;
constexpr int kColourCode = 62;
constexpr int kTrueColourCode = 420;  // of table entries; entities through their reader
constexpr int kElementCode = 49;
constexpr int kLinetypeScaleCode = 48;
constexpr int kLayerFlagsCode = 70;
constexpr int kFrozen = 1;

const LinePattern kContinuous{};

std::string Trimmed(std::string_view text) {
    return std::string(dxf::TrimBlanks(text));
}

// Group 62 and 420 of a record: nullopt for BYLAYER (or no colour at all).
struct NamedColour {
    bool byBlock = false;
    bool byLayer = true;
    Rgb colour;
};

// A true colour beside its nearest index; white beside the index 7 is the foreground, which
// programs on a dark screen write that way.
Rgb TrueColourOf(long long rgb, long long index) {
    const Rgb colour = TrueColour(rgb);
    return std::llabs(index) == kAciForeground && colour == Rgb{255, 255, 255} ? kForeground
                                                                               : colour;
}

// A true colour wins over the index, which then only helps to tell the foreground from plain
// white. Without one, a missing index counts as BYLAYER and a negative index gives the colour of
// its absolute value.
NamedColour ColourOf(const RecordReader& r) {
    NamedColour named;
    const long long index = r.WholeOr(kColourCode, kAciByLayer);
    if (const std::optional<long long> rgb = r.TrueColour()) {
        named.byLayer = false;
        named.colour = TrueColourOf(*rgb, index);
        return named;
    }
    if (index == kAciByBlock) {
        named.byBlock = true;
        named.byLayer = false;
    } else if (index != kAciByLayer) {
        named.byLayer = false;
        named.colour = AciColour(static_cast<int>(std::llabs(index)));
    }
    return named;
}

}  // namespace

std::string UpperName(std::string_view name) {
    std::string out = Trimmed(name);
    for (char& c : out) {
        // toupper is only defined for values in the range of unsigned char, and a plain char may
        // be negative.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

double LinePattern::Length() const {
    double total = 0.0;
    for (double e : elements) {
        total += std::fabs(e);
    }
    return total;
}

StyleTables::StyleTables(const dxf::Document& document) : document_(document) {
    for (dxf::RecordId entry : document.TableEntries("LAYER")) {
        LayerLook look;
        const long long index = document.Integer(entry, kColourCode).value_or(kAciForeground);
        // The sign is read here because llabs drops it for the colour: an index of -3 gives a
        // hidden layer in colour 3.
        look.shown =
            index >= 0 && (document.Integer(entry, kLayerFlagsCode).value_or(0) & kFrozen) == 0;
        look.colour = AciColour(static_cast<int>(std::llabs(index)));
        if (const std::optional<long long> rgb = document.Integer(entry, kTrueColourCode)) {
            look.colour = TrueColourOf(*rgb, index);
        }
        look.linetype = UpperName(document.Value(entry, kLinetypeCode).value_or("CONTINUOUS"));
        const std::string name = UpperName(document.Value(entry, kNameCode).value_or(""));
        // CAD programs never plot the points dimensions are defined by.
        look.shown = look.shown && name != "DEFPOINTS";
        // emplace keeps the first entry when two names differ only in case or outer blanks.
        layers_.emplace(name, look);
    }
    for (dxf::RecordId entry : document.TableEntries("LTYPE")) {
        LinePattern pattern;
        for (const std::string& value : document.Values(entry, kElementCode)) {
            if (const std::optional<double> e = dxf::ParseDouble(value)) {
                pattern.elements.push_back(*e);
            }
        }
        // A pattern of nothing but dots or of no length draws as a continuous line.
        if (!(pattern.Length() > 0.0)) {
            pattern.elements.clear();
        }
        patterns_.emplace(UpperName(document.Value(entry, kNameCode).value_or("")), pattern);
    }
    // A missing, unreadable, zero or negative scale leaves the factor at 1.
    if (const std::optional<std::string> scale = document.HeaderValue("$LTSCALE")) {
        const std::optional<double> value = dxf::ParseDouble(*scale);
        if (value && *value > 0.0) {
            globalScale_ = *value;
        }
    }
}

// Comparing the name as written spares the upper-casing while entities in a row share a layer. The
// kept pointer stays valid because layers_ does not change after construction and kDefault is
// static. The cache is written although the method is const. An unknown layer gets the default
// look: shown, black and continuous.
const LayerLook& StyleTables::Layer(const std::string& name) const {
    static const LayerLook kDefault{};
    if (lastLayer_ != nullptr && name == lastLayerName_) {
        return *lastLayer_;
    }
    auto it = layers_.find(UpperName(name));
    lastLayerName_ = name;
    lastLayer_ = it == layers_.end() ? &kDefault : &it->second;
    return *lastLayer_;
}

const LinePattern& StyleTables::Pattern(const std::string& upperName) const {
    auto it = patterns_.find(upperName);
    return it == patterns_.end() ? kContinuous : it->second;
}

EntityLook StyleTables::LookOf(dxf::RecordId entity, const Inherited& from) const {
    return LookOf(RecordReader(document_, entity), from);
}

EntityLook StyleTables::LookOf(const RecordReader& entity, const Inherited& from) const {
    EntityLook look;
    // A missing layer counts as "0", and "0" gives way to the insert's layer. This has to come
    // before the layer lookup, since visibility and the BYLAYER colour and linetype follow from
    // it.
    look.layer = entity.Has(kLayerCode) ? Trimmed(entity.Text(kLayerCode)) : "0";
    if (look.layer == "0") {
        look.layer = from.layer;
    }
    const LayerLook& layer = Layer(look.layer);
    look.shown = layer.shown;
    const NamedColour colour = ColourOf(entity);
    look.colour = colour.byBlock ? from.colour : colour.byLayer ? layer.colour : colour.colour;
    const std::string linetype =
        entity.Has(kLinetypeCode) ? UpperName(entity.Text(kLinetypeCode)) : "BYLAYER";
    look.linetype = linetype == "BYBLOCK"   ? from.linetype
                    : linetype == "BYLAYER" ? layer.linetype
                                            : linetype;
    const double own = entity.RealOr(kLinetypeScaleCode, 1.0);
    // A $LTSCALE of 10 and an own scale of 0.5 give 5; an own scale of zero or less counts as 1.
    look.linetypeScale = globalScale_ * (own > 0.0 ? own : 1.0);
    return look;
}

// Walks the path segment by segment; what is left of the current element is carried past the
// corners, so a dash can bend. Elements {0.5, -0.25} at scale 2 cut a line of length 3 into dashes
// from 0 to 1 and from 1.5 to 2.5.
void DashPolyline(const std::vector<Point>& points, bool closed, const LinePattern& pattern,
                  double scale, const std::function<void(std::vector<Point>&&)>& dash,
                  size_t maxDashes) {
    std::vector<Point> path = points;
    if (closed && path.size() > 2) {
        path.push_back(path.front());
    }
    double total = 0.0;
    for (size_t i = 1; i < path.size(); ++i) {
        total += model::Distance(path[i - 1], path[i]);
    }
    const double period = pattern.Length() * scale;
    if (pattern.Continuous() || !(period > 0.0) || !std::isfinite(total) ||
        total / period * static_cast<double>(pattern.elements.size()) >
            static_cast<double>(maxDashes)) {
        dash(std::move(path));
        return;
    }
    size_t element = 0;
    double left = std::fabs(pattern.elements[0]) * scale;  // of the current element
    std::vector<Point> run;
    auto on = [&] { return pattern.elements[element] >= 0.0; };
    // Ends the current element at `at` and starts the next one there. The clear() also gives a run
    // that was moved from a known state.
    auto next = [&](Point at) {
        if (pattern.elements[element] == 0.0) {
            dash({at});
        } else if (on() && run.size() > 1) {
            dash(std::move(run));
        }
        run.clear();
        element = (element + 1) % pattern.elements.size();
        left = std::fabs(pattern.elements[element]) * scale;
        if (on()) {
            run.push_back(at);
        }
    };
    if (on()) {
        run.push_back(path.front());
    }
    // A pattern that opens with a dot sets it on the first point at once, so even a path without
    // length shows it.
    if (left == 0.0) {
        next(path.front());
    }
    for (size_t i = 1; i < path.size(); ++i) {
        Point from = path[i - 1];
        const Point to = path[i];
        double length = model::Distance(from, to);
        // An element that ends exactly on a corner leaves `left` at 0 and is closed at the start
        // of the next segment that has a length.
        while (length > 0.0 && left < length) {
            const double t = left / length;
            const Point at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            if (on()) {
                run.push_back(at);
            }
            length -= left;
            from = at;
            next(at);
        }
        left -= length;
        if (on()) {
            run.push_back(to);
        }
    }
    // The path may end inside a dash; the part reached so far is still drawn.
    if (on() && run.size() > 1 && pattern.elements[element] != 0.0) {
        dash(std::move(run));
    }
}

}  // namespace nimbor::render
