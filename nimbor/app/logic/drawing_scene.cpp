#include "nimbor/app/logic/drawing_scene.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "nimbor/app/logic/object_shapes.h"
#include "nimbor/model/dxf_binding_storage.h"
#include "nimbor/model/visibility.h"
#include "nimbor/render/aci_colours.h"
#include "nimbor/render/curves.h"
#include "nimbor/render/entity_scene.h"
#include "nimbor/render/linear_dimension_shape.h"

namespace nimbor::app {
namespace {

constexpr int kNoTrailingZeros = 8;  // DIMZIN

// The drawing's DXF entities, when it came from a DXF file.
struct Source {
    std::optional<render::EntityScene> entities;
    // Position in the ENTITIES section by record, kNone for records elsewhere.
    std::vector<size_t> indexOf;
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // With a source of one record: that record and its position.
    std::optional<std::pair<dxf::RecordId, size_t>> only;

    size_t IndexOf(dxf::RecordId record) const {
        if (only) {
            return only->first == record ? only->second : kNone;
        }
        return record < indexOf.size() ? indexOf[record] : kNone;
    }
};

// The source of a drawing's objects; with `only`, of that one record alone.
Source SourceOf(const model::Drawing& drawing, std::optional<dxf::RecordId> only = std::nullopt) {
    Source source;
    const auto* storage = dynamic_cast<const model::DxfStorage*>(drawing.Storage());
    if (storage == nullptr) {
        return source;
    }
    const dxf::Document& document = storage->Document();
    source.entities.emplace(document);
    const std::vector<dxf::RecordId>& list = document.Entities();
    if (only) {
        const auto at = std::find(list.begin(), list.end(), *only);
        if (at != list.end()) {
            source.only.emplace(*only, static_cast<size_t>(at - list.begin()));
        } else {
            source.only.emplace(*only, Source::kNone);
        }
        return source;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] >= source.indexOf.size()) {
            source.indexOf.resize(static_cast<size_t>(list[i]) + 1, Source::kNone);
        }
        source.indexOf[list[i]] = i;
    }
    return source;
}

void DrawModelShape(const ObjectShape& shape, render::Rgb colour, render::SceneWriter& out) {
    for (const ShapeSegment& s : shape.segments) {
        out.AddStroke({s.a, s.b}, false, colour);
    }
    for (const ShapeArc& a : shape.arcs) {
        out.AddStroke(render::ArcPoints(a.center, a.radius, a.startDeg, a.endDeg), false, colour);
    }
    for (const auto& arrow : shape.arrows) {
        out.AddFill({{arrow[0], arrow[1], arrow[2]}}, colour);
    }
    for (const ShapeText& t : shape.texts) {
        render::Text text;
        text.anchor = t.anchor;
        text.height = t.height;
        text.angleDeg = t.angleDeg;
        text.text = t.text;
        text.colour = colour;
        out.AddText(std::move(text));
    }
}

void DrawOwnDimension(const model::LinearDimensionGeometry& dim, const render::DimensionLook& look,
                      render::Rgb colour, render::SceneWriter& out) {
    const DimensionTextParts parts =
        DimensionText(dim, render::MeasurementText(model::MeasuredLength(dim), look));
    render::DrawLinearDimension(dim, parts, look, colour, out);
}

void DrawObject(const model::DrawingObject& object, const Source& source,
                render::SceneWriter& out) {
    const auto* dim = model::DimensionIf(object.geometry);
    const std::optional<dxf::RecordId> record = model::RecordOfSourceKey(object.sourceKey);
    const size_t at = record && source.entities ? source.IndexOf(*record) : Source::kNone;
    if (at == Source::kNone) {
        if (dim != nullptr) {
            // A dimension of no file has no style: its number in its shortest form.
            render::DimensionLook look;
            look.textHeight = dim->textHeight;
            look.arrowSize = dim->textHeight;
            look.zeroRules = kNoTrailingZeros;
            DrawOwnDimension(*dim, look, render::kForeground, out);
        } else {
            DrawModelShape(ShapeOf(object), render::kForeground, out);
        }
        return;
    }
    const render::EntityScene& entities = *source.entities;
    const bool own = dim != nullptr && (object.dirty || !entities.HasDimensionBlock(*record));
    if (!own && !object.dirty) {
        entities.Draw(entities.Document().Entities(), at, render::Placement{}, out);
        return;
    }
    const render::EntityLook look = entities.LookOf(*record);
    if (!look.shown) {
        return;
    }
    if (own) {
        DrawOwnDimension(*dim, entities.DimensionLookOf(*record), look.colour, out);
    } else {
        DrawModelShape(ShapeOf(object), look.colour, out);
    }
}

// Adds `part`, a scene of the objects after those of `into`, to its end.
void Append(render::Scene& into, render::Scene&& part) {
    const auto pointBase = static_cast<uint32_t>(into.points.size());
    const auto ringBase = static_cast<uint32_t>(into.rings.size());
    const auto objectBase = static_cast<uint32_t>(into.objects.size());
    into.points.insert(into.points.end(), part.points.begin(), part.points.end());
    for (render::Stroke stroke : part.strokes) {
        stroke.first += pointBase;
        stroke.object += objectBase;
        into.strokes.push_back(stroke);
    }
    for (render::Ring ring : part.rings) {
        ring.first += pointBase;
        into.rings.push_back(ring);
    }
    for (render::Fill fill : part.fills) {
        fill.firstRing += ringBase;
        fill.object += objectBase;
        into.fills.push_back(fill);
    }
    for (render::Text& text : part.texts) {
        text.object += objectBase;
        into.texts.push_back(std::move(text));
    }
    into.objects.insert(into.objects.end(), part.objects.begin(), part.objects.end());
}

// Room in `scene` for the parts after the first, so that joining them copies each item once.
void Reserve(render::Scene& scene, const std::vector<render::Scene>& parts) {
    size_t points = 0, strokes = 0, rings = 0, fills = 0, texts = 0, objects = 0;
    for (const render::Scene& part : parts) {
        points += part.points.size();
        strokes += part.strokes.size();
        rings += part.rings.size();
        fills += part.fills.size();
        texts += part.texts.size();
        objects += part.objects.size();
    }
    scene.points.reserve(points);
    scene.strokes.reserve(strokes);
    scene.rings.reserve(rings);
    scene.fills.reserve(fills);
    scene.texts.reserve(texts);
    scene.objects.reserve(objects);
}

// The scene of objects [begin, end) of the drawing.
render::Scene SceneOfRange(const model::Drawing& drawing, size_t begin, size_t end,
                           const Source& source) {
    render::Scene scene;
    render::SceneWriter out(scene);
    const std::vector<model::DrawingObject>& objects = drawing.Objects();
    for (size_t i = begin; i < end; ++i) {
        // Every object has its place in the scene, so that the canvas finds it by position; one
        // its author does not see, or whose geometry cannot be drawn, stays empty.
        out.BeginObject(objects[i].ref);
        if (model::IsShown(objects[i])) {
            DrawObject(objects[i], source, out);
        }
    }
    return scene;
}

// Large drawings are drawn by a few threads at once, each into a scene of its own share of the
// objects (reading the drawing only), joined in file order.
constexpr size_t kObjectsPerThread = 20000;
constexpr unsigned kMostThreads = 8;

}  // namespace

render::Scene BuildScene(const model::Drawing& drawing) {
    const size_t count = drawing.Objects().size();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads =
        std::min<size_t>({kMostThreads, cores, std::max<size_t>(1, count / kObjectsPerThread)});
    if (threads <= 1) {
        return SceneOfRange(drawing, 0, count, SourceOf(drawing));
    }
    std::vector<render::Scene> parts(threads);
    std::vector<std::thread> workers;
    for (size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            parts[t] = SceneOfRange(drawing, count * t / threads, count * (t + 1) / threads,
                                    SourceOf(drawing));
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    render::Scene scene = std::move(parts[0]);
    Reserve(scene, parts);
    for (size_t t = 1; t < threads; ++t) {
        Append(scene, std::move(parts[t]));
    }
    return scene;
}

render::Scene BuildObjectScene(const model::Drawing& drawing, size_t index) {
    const std::vector<model::DrawingObject>& objects = drawing.Objects();
    if (index >= objects.size()) {
        return render::Scene{};
    }
    const std::optional<dxf::RecordId> record = model::RecordOfSourceKey(objects[index].sourceKey);
    // A record no drawing object has finds no entity, as an object of no file should.
    const Source source = SourceOf(drawing, record ? *record : dxf::RecordId(-1));
    return SceneOfRange(drawing, index, index + 1, source);
}

}  // namespace nimbor::app
