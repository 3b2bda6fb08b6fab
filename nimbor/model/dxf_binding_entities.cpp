#include "nimbor/model/dxf_binding_entities.h"

#include <cmath>
#include <optional>
#include <string>

#include "nimbor/dxf/dxf_text.h"
#include "nimbor/model/blocks_in_order.h"
#include "nimbor/model/dim_text.h"
#include "nimbor/model/dxf_binding.h"
#include "nimbor/model/dxf_binding_dimstyle.h"
#include "nimbor/model/dxf_binding_layers.h"

namespace nimbor::model {

namespace {

constexpr int kXDataStart = 1001;
constexpr double kPi = 3.14159265358979323846;
constexpr int kDimensionTypeMask = 0x0F;
constexpr int kRotatedDimension = 0;
constexpr int kAlignedDimension = 1;
constexpr int kClosedFlag = 1;

Point PointOf(const dxf::Document& doc, dxf::RecordId id, int code) {
    const std::optional<dxf::Point3> p = doc.Point(id, code);
    return p ? Point{p->x, p->y} : Point{};
}

double RealOf(const dxf::Document& doc, dxf::RecordId id, int code, double fallback) {
    return doc.Double(id, code).value_or(fallback);
}

// Where the record's own data holds a point of `code` (an x group directly followed by its y),
// from group `i` on; the record's group count when there is none.
size_t NextPointGroup(const dxf::Document& doc, dxf::RecordId id, int code, size_t i) {
    const size_t count = doc.GroupCount(id);
    for (; i + 1 < count; ++i) {
        const int at = doc.CodeAt(id, i);
        if (at == kXDataStart) {
            break;
        }
        if (at == code && doc.CodeAt(id, i + 1) == code + 10) {
            return i;
        }
    }
    return count;
}

// Every point of a code in the record's own data. The points are counted first: a vector grown
// point by point holds up to twice its points, which over a large drawing's polylines and
// hatches is tens of megabytes held for as long as the drawing is open.
std::vector<Point> PointList(const dxf::Document& doc, dxf::RecordId id, int code) {
    const size_t count = doc.GroupCount(id);
    size_t found = 0;
    for (size_t i = NextPointGroup(doc, id, code, 1); i < count;
         i = NextPointGroup(doc, id, code, i + 1)) {
        ++found;
    }
    std::vector<Point> points;
    points.reserve(found);
    for (size_t i = NextPointGroup(doc, id, code, 1); i < count;
         i = NextPointGroup(doc, id, code, i + 1)) {
        const std::optional<double> x = dxf::ParseDouble(doc.RawValue(id, i));
        const std::optional<double> y = dxf::ParseDouble(doc.RawValue(id, i + 1));
        if (x && y) {
            points.push_back(Point{*x, *y});
        }
    }
    return points;
}

// Points that are there, of the codes given, in that order.
std::vector<Point> PresentPoints(const dxf::Document& doc, dxf::RecordId id,
                                 std::initializer_list<int> codes) {
    std::vector<Point> points;
    for (int code : codes) {
        if (const std::optional<dxf::Point3> p = doc.Point(id, code)) {
            points.push_back(Point{p->x, p->y});
        }
    }
    return points;
}

bool IsClosed(const dxf::Document& doc, dxf::RecordId id) {
    return (doc.Integer(id, 70).value_or(0) & kClosedFlag) != 0;
}

TextGeometry TextOf(const dxf::Document& doc, dxf::RecordId id, bool multiline) {
    TextGeometry text;
    text.insert = PointOf(doc, id, 10);
    const double height = RealOf(doc, id, 40, 0.0);
    text.height = height > 0.0 ? height : kDefaultTextHeight;
    text.rotationDeg = RealOf(doc, id, 50, 0.0);
    if (multiline) {
        // MTEXT gives its direction as a vector when it has no angle.
        if (!doc.Find(id, 50)) {
            if (const std::optional<dxf::Point3> dir = doc.Point(id, 11)) {
                text.rotationDeg = std::atan2(dir->y, dir->x) * 180.0 / kPi;
            }
        }
        for (const std::string& chunk : doc.Values(id, 3)) {
            text.text += chunk;
        }
    }
    text.text += doc.Value(id, 1).value_or("");
    return text;
}

LinearDimensionGeometry LinearDimensionOf(const dxf::Document& doc, dxf::RecordId id,
                                          const DimStyleResolver& styles) {
    LinearDimensionGeometry dim;
    dim.extensionOrigin1 = PointOf(doc, id, 13);
    dim.extensionOrigin2 = PointOf(doc, id, 14);
    dim.dimensionLinePoint = PointOf(doc, id, 10);
    dim.textPoint = PointOf(doc, id, 11);
    dim.aligned = DimensionType(doc, id) == kAlignedDimension;
    dim.rotationDeg = dim.aligned ? 0.0 : RealOf(doc, id, 50, 0.0);
    dim.measurement = DimensionMeasurement(doc, id, dim);
    const DimStyleResolver::Resolved style = styles.Resolve(id);
    dim.textHeight = styles.TextHeight(style);
    dim.text = TextToLines(styles.TextSource(style, dim.measurement));
    return dim;
}

ObjectKind DimensionKind(int type) {
    switch (type) {
        case kRotatedDimension:
        case kAlignedDimension:
            return ObjectKind::kLinearDimension;
        case 2:
        case 5:
            return ObjectKind::kAngularDimension;
        case 3:
            return ObjectKind::kDiameterDimension;
        case 4:
            return ObjectKind::kRadialDimension;
        case 6:
            return ObjectKind::kOrdinateDimension;
        default:
            return ObjectKind::kOtherDimension;
    }
}

// Sub-entities that belong to the entity before them and are no objects of their own.
bool IsSubEntity(const std::string& type) {
    return type == "VERTEX" || type == "SEQEND" || type == "ATTRIB";
}

PolylineGeometry PolylineOf(const dxf::Document& doc, size_t index) {
    const std::vector<dxf::RecordId>& entities = doc.Entities();
    PolylineGeometry polyline;
    polyline.closed = IsClosed(doc, entities[index]);
    size_t end = index + 1;
    while (end < entities.size() && doc.Type(entities[end]) == "VERTEX") {
        ++end;
    }
    polyline.vertices.reserve(end - index - 1);
    for (size_t i = index + 1; i < end; ++i) {
        polyline.vertices.push_back(PointOf(doc, entities[i], 10));
    }
    return polyline;
}

EntityObject ObjectOf(const dxf::Document& doc, size_t index, const DimStyleResolver& styles) {
    const dxf::RecordId id = doc.Entities()[index];
    const std::string type = doc.Type(id);
    EntityObject object{id, ObjectKind::kOtherEntity, OtherGeometry{}, true, {}};
    auto set = [&object](ObjectKind kind, Geometry geometry) {
        object.kind = kind;
        object.geometry = std::move(geometry);
    };
    if (type == "LINE") {
        set(ObjectKind::kSegment, SegmentGeometry{PointOf(doc, id, 10), PointOf(doc, id, 11)});
    } else if (type == "DIMENSION") {
        const ObjectKind kind = DimensionKind(DimensionType(doc, id));
        if (kind == ObjectKind::kLinearDimension) {
            set(kind, LinearDimensionOf(doc, id, styles));
        } else {
            set(kind, OtherGeometry{PresentPoints(doc, id, {10, 11, 13, 14, 15, 16})});
        }
    } else if (type == "CIRCLE") {
        set(ObjectKind::kCircle, CircleGeometry{PointOf(doc, id, 10), RealOf(doc, id, 40, 0.0)});
    } else if (type == "ARC") {
        set(ObjectKind::kArc, ArcGeometry{PointOf(doc, id, 10), RealOf(doc, id, 40, 0.0),
                                          RealOf(doc, id, 50, 0.0), RealOf(doc, id, 51, 360.0)});
    } else if (type == "POINT") {
        set(ObjectKind::kPoint, PointGeometry{PointOf(doc, id, 10)});
    } else if (type == "LWPOLYLINE") {
        set(ObjectKind::kPolyline, PolylineGeometry{PointList(doc, id, 10), IsClosed(doc, id)});
    } else if (type == "POLYLINE") {
        set(ObjectKind::kPolyline, PolylineOf(doc, index));
    } else if (type == "TEXT") {
        set(ObjectKind::kText, TextOf(doc, id, false));
    } else if (type == "MTEXT") {
        set(ObjectKind::kMText, TextOf(doc, id, true));
    } else if (type == "INSERT") {
        set(ObjectKind::kInsert, OtherGeometry{PresentPoints(doc, id, {10})});
    } else if (type == "HATCH") {
        set(ObjectKind::kHatch, OtherGeometry{PointList(doc, id, 10)});
    } else if (type == "ELLIPSE") {
        const Point center = PointOf(doc, id, 10);
        const Point axis = PointOf(doc, id, 11);  // relative to the centre
        set(ObjectKind::kEllipse,
            OtherGeometry{{center, Point{center.x + axis.x, center.y + axis.y}}});
    } else if (type == "SPLINE") {
        set(ObjectKind::kSpline, OtherGeometry{PointList(doc, id, 10)});
    } else {
        object.geometry = OtherGeometry{PresentPoints(doc, id, {10, 11})};
    }
    return object;
}

}  // namespace

int DimensionType(const dxf::Document& document, dxf::RecordId dimension) {
    return static_cast<int>(document.Integer(dimension, 70).value_or(0) & kDimensionTypeMask);
}

double DimensionMeasurement(const dxf::Document& document, dxf::RecordId dimension,
                            const LinearDimensionGeometry& geometry) {
    const std::optional<double> written = document.Double(dimension, 42);
    return written ? *written : MeasuredLength(geometry);
}

void ForEachEntityObject(const dxf::Document& document,
                         const std::function<void(EntityObject&)>& visit) {
    const DimStyleResolver styles(document);
    const LayerVisibility layers(document);
    const std::vector<dxf::RecordId>& entities = document.Entities();
    // Reading an entity only reads the document, so a large drawing's entities are read on
    // several cores; the objects are handed on in file order all the same.
    MakeInBlocksTakeInOrder<std::optional<EntityObject>>(
        entities.size(),
        [&](size_t i) {
            if (IsSubEntity(document.Type(entities[i]))) {
                return std::optional<EntityObject>();
            }
            std::optional<EntityObject> object = ObjectOf(document, i, styles);
            object->seen = layers.IsSeen(object->record);
            if (const std::optional<std::vector<dxf::Group>> xdata =
                    document.XData(object->record, kAttributeApp)) {
                object->attributes = ReadStoredAttributes(*xdata);
            }
            return object;
        },
        [&](size_t, std::optional<EntityObject>& object) {
            if (object) {
                visit(*object);
            }
        });
}

}  // namespace nimbor::model
