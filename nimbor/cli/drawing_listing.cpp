#include "nimbor/cli/drawing_listing.h"

#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "nimbor/model/blocks_in_order.h"
#include "nimbor/model/dxf_binding_storage.h"
#include "nimbor/model/visibility.h"
#include "nimbor/numbers/number_text.h"
#include "nimbor/render/entity_scene.h"

namespace nimbor::cli {

namespace {

// Numbers and points are appended to the line being made: a million objects' worth of
// temporary strings took a sixth of the listing's time.
void AppendNumber(std::string& out, double value) {
    if (value == 0.0) {
        out += '0';  // no "-0"
        return;
    }
    numbers::AppendShortest(out, value);
}

void AppendPoint(std::string& out, model::Point p) {
    out += '(';
    AppendNumber(out, p.x);
    out += ", ";
    AppendNumber(out, p.y);
    out += ')';
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

const char* OrientationName(int orientation) {
    switch (orientation) {
        case 0:
            return "horizontal";
        case 1:
            return "vertical";
        default:
            return "aligned";
    }
}

std::string FormatTextLines(const model::DimTextLines& text) {
    if (!text.asLines) {
        return "text not as lines";
    }
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%x", static_cast<unsigned>(text.flags));
    std::string result = std::string("flags ") + flags + " lines [";
    for (size_t i = 0; i < text.lines.size(); ++i) {
        result += i == 0 ? "" : " | ";
        std::string line;
        for (const model::TextItem& item : text.lines[i]) {
            line += item.text;
        }
        result += Quoted(line);
    }
    return result + "]";
}

std::string FormatPoints(const std::vector<model::Point>& points) {
    std::string result;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i != 0) {
            result += ' ';
        }
        AppendPoint(result, points[i]);
    }
    return result;
}

// The number a linear dimension shows, measured from its points in its style, as the canvas
// shows it where the host draws the dimension itself.
class ShownMeasurements {
public:
    explicit ShownMeasurements(const model::Drawing& drawing) {
        if (const auto* storage = dynamic_cast<const model::DxfStorage*>(drawing.Storage())) {
            entities_.emplace(storage->Document());
        }
    }

    // Empty for an object without a DIMENSION entity behind it.
    std::string Of(const model::DrawingObject& object) const {
        const auto* dim = model::DimensionIf(object.geometry);
        const std::optional<dxf::RecordId> record = model::RecordOfSourceKey(object.sourceKey);
        if (dim == nullptr || !record || !entities_ ||
            entities_->Document().Type(*record) != "DIMENSION") {
            return "";
        }
        return " shows " + Quoted(render::MeasurementText(model::MeasuredLength(*dim),
                                                          entities_->DimensionLookOf(*record)));
    }

private:
    std::optional<render::EntityScene> entities_;
};

void AppendGeometry(std::string& out, const model::Geometry& g) {
    if (auto* s = std::get_if<model::SegmentGeometry>(&g)) {
        AppendPoint(out, s->start);
        out += " - ";
        AppendPoint(out, s->end);
    } else if (auto* c = std::get_if<model::CircleGeometry>(&g)) {
        out += "centre ";
        AppendPoint(out, c->center);
        out += " radius ";
        AppendNumber(out, c->radius);
    } else if (auto* a = std::get_if<model::ArcGeometry>(&g)) {
        out += "centre ";
        AppendPoint(out, a->center);
        out += " radius ";
        AppendNumber(out, a->radius);
        out += " angles ";
        AppendNumber(out, a->startDeg);
        out += " to ";
        AppendNumber(out, a->endDeg);
    } else if (auto* p = std::get_if<model::PointGeometry>(&g)) {
        AppendPoint(out, p->at);
    } else if (auto* pl = std::get_if<model::PolylineGeometry>(&g)) {
        out += pl->closed ? "closed " : "";
        out += FormatPoints(pl->vertices);
    } else if (auto* t = model::TextIf(g)) {
        out += "at ";
        AppendPoint(out, t->insert);
        out += " height ";
        AppendNumber(out, t->height);
        out += " " + Quoted(t->text);
    } else if (auto* d = model::DimensionIf(g)) {
        out += "origins ";
        AppendPoint(out, d->extensionOrigin1);
        out += " ";
        AppendPoint(out, d->extensionOrigin2);
        out += " line ";
        AppendPoint(out, d->dimensionLinePoint);
        out += " text ";
        AppendPoint(out, d->textPoint);
        out +=
            std::string(" ") + OrientationName(model::DimensionOrientation(*d)) + " measurement ";
        AppendNumber(out, d->measurement);
        out += " " + FormatTextLines(d->text);
    } else {
        out += FormatPoints(std::get<model::OtherGeometry>(g).points);
    }
}

using AttributesByOwner = std::unordered_map<int, std::vector<const model::Attribute*>>;

// The object's line and those of its attributes.
std::string ObjectLines(const model::DrawingObject& object, const std::string& shown,
                        const AttributesByOwner& attributesOf) {
    std::string line = std::to_string(object.ref) + " " +
                       std::to_string(static_cast<int>(object.kind)) + " " +
                       model::ObjectKindName(object.kind) + " ";
    AppendGeometry(line, object.geometry);
    line += shown + "\n";
    if (auto owned = attributesOf.find(object.ref); owned != attributesOf.end()) {
        for (const model::Attribute* attribute : owned->second) {
            line += "  attribute " + std::to_string(attribute->ref) + " type ";
            AppendNumber(line, attribute->typeNumber);
            line += " [";
            for (size_t i = 0; i < attribute->cells.size(); ++i) {
                line += (i == 0 ? "" : ", ") + Quoted(attribute->cells[i]);
            }
            line += "]\n";
        }
    }
    return line;
}

}  // namespace

std::string FormatNumber(double value) {
    std::string out;
    AppendNumber(out, value);
    return out;
}

void ListDrawing(const model::Drawing& drawing, std::ostream& out) {
    out << "document " << drawing.Reference() << " " << Quoted(drawing.FileName()) << " type "
        << drawing.DocType() << ", " << drawing.Objects().size() << " objects, "
        << drawing.Attributes().size() << " attributes";
    if (const int leftOut = model::CountLeftOut(drawing)) {
        out << ", " << leftOut << " left out (hidden layers, unusable geometry)";
    }
    out << "\n";
    const ShownMeasurements shown(drawing);
    // Attributes by owner, each owner's in the drawing's order: a walk over every attribute
    // for every object would make a large drawing's listing quadratic.
    AttributesByOwner attributesOf;
    for (const model::Attribute& attribute : drawing.Attributes()) {
        attributesOf[attribute.ownerRef].push_back(&attribute);
    }
    // Each object's lines depend on nothing but the drawing: a large drawing's are made on
    // several cores and written in the drawing's order.
    const std::vector<model::DrawingObject>& objects = drawing.Objects();
    model::MakeInBlocksTakeInOrder<std::string>(
        objects.size(),
        [&](size_t i) { return ObjectLines(objects[i], shown.Of(objects[i]), attributesOf); },
        [&](size_t, const std::string& lines) {
            out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
        });
}

}  // namespace nimbor::cli
