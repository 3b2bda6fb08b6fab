#include "nimbor/cli/drawing_listing.h"

#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "nimbor/model/visibility.h"
#include "nimbor/model/dxf_binding_storage.h"
#include "nimbor/numbers/number_text.h"
#include "nimbor/render/entity_scene.h"

namespace nimbor::cli {

namespace {

std::string FormatPoint(model::Point p) {
    return "(" + FormatNumber(p.x) + ", " + FormatNumber(p.y) + ")";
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
        result += (i == 0 ? "" : " ") + FormatPoint(points[i]);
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
        const auto* dim = std::get_if<model::LinearDimensionGeometry>(&object.geometry);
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

std::string FormatGeometry(const model::Geometry& g) {
    if (auto* s = std::get_if<model::SegmentGeometry>(&g)) {
        return FormatPoint(s->start) + " - " + FormatPoint(s->end);
    }
    if (auto* c = std::get_if<model::CircleGeometry>(&g)) {
        return "centre " + FormatPoint(c->center) + " radius " + FormatNumber(c->radius);
    }
    if (auto* a = std::get_if<model::ArcGeometry>(&g)) {
        return "centre " + FormatPoint(a->center) + " radius " + FormatNumber(a->radius) +
               " angles " + FormatNumber(a->startDeg) + " to " + FormatNumber(a->endDeg);
    }
    if (auto* p = std::get_if<model::PointGeometry>(&g)) {
        return FormatPoint(p->at);
    }
    if (auto* pl = std::get_if<model::PolylineGeometry>(&g)) {
        return std::string(pl->closed ? "closed " : "") + FormatPoints(pl->vertices);
    }
    if (auto* t = std::get_if<model::TextGeometry>(&g)) {
        return "at " + FormatPoint(t->insert) + " height " + FormatNumber(t->height) + " " +
               Quoted(t->text);
    }
    if (auto* d = std::get_if<model::LinearDimensionGeometry>(&g)) {
        return "origins " + FormatPoint(d->extensionOrigin1) + " " +
               FormatPoint(d->extensionOrigin2) + " line " + FormatPoint(d->dimensionLinePoint) +
               " text " + FormatPoint(d->textPoint) + " " +
               OrientationName(model::DimensionOrientation(*d)) + " measurement " +
               FormatNumber(d->measurement) + " " + FormatTextLines(d->text);
    }
    return FormatPoints(std::get<model::OtherGeometry>(g).points);
}

}  // namespace

std::string FormatNumber(double value) {
    if (value == 0.0) {
        return "0";  // no "-0"
    }
    return numbers::Shortest(value);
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
    std::unordered_map<int, std::vector<const model::Attribute*>> attributesOf;
    for (const model::Attribute& attribute : drawing.Attributes()) {
        attributesOf[attribute.ownerRef].push_back(&attribute);
    }
    std::string line;
    for (const model::DrawingObject& object : drawing.Objects()) {
        line = std::to_string(object.ref) + " " + std::to_string(static_cast<int>(object.kind)) +
               " " + model::ObjectKindName(object.kind) + " " + FormatGeometry(object.geometry) +
               shown.Of(object) + "\n";
        if (auto owned = attributesOf.find(object.ref); owned != attributesOf.end()) {
            for (const model::Attribute* attribute : owned->second) {
                line += "  attribute " + std::to_string(attribute->ref) + " type " +
                        FormatNumber(attribute->typeNumber) + " [";
                for (size_t i = 0; i < attribute->cells.size(); ++i) {
                    line += (i == 0 ? "" : ", ") + Quoted(attribute->cells[i]);
                }
                line += "]\n";
            }
        }
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

}  // namespace nimbor::cli
