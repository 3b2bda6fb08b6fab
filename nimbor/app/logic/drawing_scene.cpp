#include "nimbor/app/logic/drawing_scene.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "nimbor/app/logic/object_shapes.h"
#include "nimbor/dxf/in_parts.h"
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
    // Position in the ENTITIES section by record, kNone for records elsewhere; made once and
    // shared by the threads that draw one drawing (it is as long as the file has records).
    std::shared_ptr<const std::vector<size_t>> indexOf;
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // With a source of one record: that record and its position.
    std::optional<std::pair<dxf::RecordId, size_t>> only;

    size_t IndexOf(dxf::RecordId record) const {
        if (only) {
            return only->first == record ? only->second : kNone;
        }
        return indexOf && record < indexOf->size() ? (*indexOf)[record] : kNone;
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
    auto indexOf = std::make_shared<std::vector<size_t>>();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] >= indexOf->size()) {
            indexOf->resize(static_cast<size_t>(list[i]) + 1, Source::kNone);
        }
        (*indexOf)[list[i]] = i;
    }
    source.indexOf = std::move(indexOf);
    return source;
}

// The same source for another thread: its own reader of the entities, the index shared.
Source SourceForAnotherThread(const model::Drawing& drawing, const Source& source) {
    Source copy;
    if (source.entities) {
        copy.entities.emplace(
            dynamic_cast<const model::DxfStorage&>(*drawing.Storage()).Document());
    }
    copy.indexOf = source.indexOf;
    copy.only = source.only;
    return copy;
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

// Where a part's items go in the joined scene: the counts of the parts before it.
struct PartStart {
    size_t points = 0;
    size_t strokes = 0;
    size_t rings = 0;
    size_t fills = 0;
    size_t texts = 0;
    size_t objects = 0;
};

// Moves `part` into its place in `into`, sized for every part already, its indices made the
// joined scene's.
void MoveInto(render::Scene& into, const PartStart& at, render::Scene& part) {
    const auto pointBase = static_cast<uint32_t>(at.points);
    const auto ringBase = static_cast<uint32_t>(at.rings);
    const auto objectBase = static_cast<uint32_t>(at.objects);
    std::copy(part.points.begin(), part.points.end(), into.points.begin() + at.points);
    for (size_t i = 0; i < part.strokes.size(); ++i) {
        render::Stroke stroke = part.strokes[i];
        stroke.first += pointBase;
        stroke.object += objectBase;
        into.strokes[at.strokes + i] = stroke;
    }
    for (size_t i = 0; i < part.rings.size(); ++i) {
        render::Ring ring = part.rings[i];
        ring.first += pointBase;
        into.rings[at.rings + i] = ring;
    }
    for (size_t i = 0; i < part.fills.size(); ++i) {
        render::Fill fill = part.fills[i];
        fill.firstRing += ringBase;
        fill.object += objectBase;
        into.fills[at.fills + i] = fill;
    }
    for (size_t i = 0; i < part.texts.size(); ++i) {
        render::Text& text = into.texts[at.texts + i];
        text = std::move(part.texts[i]);
        text.object += objectBase;
    }
    std::copy(part.objects.begin(), part.objects.end(), into.objects.begin() + at.objects);
    part = render::Scene{};
}

// The parts, scenes of consecutive objects, joined in order. Each part is moved into its place
// by a thread of its own: one thread copying a million objects' twenty million points took as
// long as drawing them.
render::Scene Joined(std::vector<render::Scene>& parts, size_t threads) {
    std::vector<PartStart> starts(parts.size() + 1);
    for (size_t t = 0; t < parts.size(); ++t) {
        const PartStart& before = starts[t];
        const render::Scene& part = parts[t];
        starts[t + 1] = {before.points + part.points.size(), before.strokes + part.strokes.size(),
                         before.rings + part.rings.size(),   before.fills + part.fills.size(),
                         before.texts + part.texts.size(),   before.objects + part.objects.size()};
    }
    render::Scene scene;
    const PartStart& total = starts.back();
    dxf::ResizeTouchedInParts(scene.points, total.points, threads);
    dxf::ResizeTouchedInParts(scene.strokes, total.strokes, threads);
    dxf::ResizeTouchedInParts(scene.rings, total.rings, threads);
    dxf::ResizeTouchedInParts(scene.fills, total.fills, threads);
    dxf::ResizeTouchedInParts(scene.texts, total.texts, threads);
    dxf::ResizeTouchedInParts(scene.objects, total.objects, threads);
    std::vector<std::thread> movers;
    for (size_t t = 0; t < threads; ++t) {
        movers.emplace_back([&, t] {
            for (size_t part = t; part < parts.size(); part += threads) {
                MoveInto(scene, starts[part], parts[part]);
            }
        });
    }
    for (std::thread& mover : movers) {
        mover.join();
    }
    return scene;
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

// Large drawings are drawn by a few threads at once (reading the drawing only), each taking the
// next of a few parts of the objects per thread into a scene of its own, joined in file order:
// a thread that gets less of the processor than the others then draws fewer parts.
constexpr size_t kObjectsPerThread = 20000;
constexpr unsigned kMostThreads = 8;
constexpr size_t kPartsPerThread = 4;

}  // namespace

render::Scene BuildScene(const model::Drawing& drawing) {
    const size_t count = drawing.Objects().size();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads =
        std::min<size_t>({kMostThreads, cores, std::max<size_t>(1, count / kObjectsPerThread)});
    if (threads <= 1) {
        return SceneOfRange(drawing, 0, count, SourceOf(drawing));
    }
    std::vector<render::Scene> parts(threads * kPartsPerThread);
    std::atomic<size_t> next{0};
    const Source shared = SourceOf(drawing);
    std::vector<std::thread> workers;
    for (size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            const Source source = SourceForAnotherThread(drawing, shared);
            for (size_t part = next++; part < parts.size(); part = next++) {
                parts[part] = SceneOfRange(drawing, count * part / parts.size(),
                                           count * (part + 1) / parts.size(), source);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    return Joined(parts, threads);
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
