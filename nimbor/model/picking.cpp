#include "nimbor/model/picking.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "nimbor/model/visibility.h"
#include "nimbor/numbers/number_text.h"

namespace nimbor::model {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Distances closer than this count as the same: points written by different programs round
// differently.
constexpr double kSameDistance = 1e-9;

// Characters, not bytes: a Cyrillic letter is as wide as a Latin one.
size_t Utf8Length(const std::string& text) {
    return std::count_if(text.begin(), text.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The characters a dimension shows: its text lines side by side, and the measured value where
// the text takes its nominal from the measurement.
size_t DimensionTextLength(const LinearDimensionGeometry& dim) {
    size_t length = 0;
    for (const TextLine& line : dim.text.lines) {
        for (const TextItem& item : line) {
            length += Utf8Length(item.text);
        }
    }
    const bool autoNominal = (dim.text.flags & 0x1) != 0 || dim.text.lines.empty();
    if (autoNominal) {
        length += Utf8Length(numbers::General(dim.measurement));
    }
    return std::max<size_t>(length, 1);
}

double DistanceToDimension(const LinearDimensionGeometry& dim, Point p) {
    double dx = 0.0;
    double dy = 0.0;
    DimensionDirection(dim, dx, dy);
    const Point foot1 = ProjectOnLine(dim.extensionOrigin1, dim.dimensionLinePoint, dx, dy);
    const Point foot2 = ProjectOnLine(dim.extensionOrigin2, dim.dimensionLinePoint, dx, dy);
    double best = std::min({DistanceToSegment(p, dim.extensionOrigin1, foot1),
                            DistanceToSegment(p, dim.extensionOrigin2, foot2),
                            DistanceToSegment(p, foot1, foot2)});
    const double width = kCharacterWidthFactor * dim.textHeight * DimensionTextLength(dim);
    const double height = dim.textHeight;
    // The box's lower left corner, from its centre along and across the dimension line.
    const Point corner{dim.textPoint.x - dx * width / 2 + dy * height / 2,
                       dim.textPoint.y - dy * width / 2 - dx * height / 2};
    const double angle = std::atan2(dy, dx) * 180.0 / kPi;
    return std::min(best, DistanceToBox(p, corner, width, height, angle));
}

double DistanceToText(const TextGeometry& text, bool topAnchored, Point p) {
    const double width =
        kCharacterWidthFactor * text.height * std::max<size_t>(Utf8Length(text.text), 1);
    Point corner = text.insert;
    if (topAnchored) {
        const double a = text.rotationDeg * kPi / 180.0;
        corner = Point{corner.x + std::sin(a) * text.height, corner.y - std::cos(a) * text.height};
    }
    return DistanceToBox(p, corner, width, text.height, text.rotationDeg);
}

double DistanceToPolyline(const std::vector<Point>& vertices, bool closed, Point p) {
    if (vertices.empty()) {
        return std::numeric_limits<double>::infinity();
    }
    double best = Distance(p, vertices.front());
    for (size_t i = 1; i < vertices.size(); ++i) {
        best = std::min(best, DistanceToSegment(p, vertices[i - 1], vertices[i]));
    }
    if (closed && vertices.size() > 2) {
        best = std::min(best, DistanceToSegment(p, vertices.back(), vertices.front()));
    }
    return best;
}

double DistanceToPoints(const std::vector<Point>& points, Point p) {
    double best = std::numeric_limits<double>::infinity();
    for (const Point& q : points) {
        best = std::min(best, Distance(p, q));
    }
    return best;
}

}  // namespace

double DistanceToObject(const DrawingObject& object, Point p) {
    const Geometry& g = object.geometry;
    if (auto* s = std::get_if<SegmentGeometry>(&g)) {
        return DistanceToSegment(p, s->start, s->end);
    }
    if (auto* c = std::get_if<CircleGeometry>(&g)) {
        return std::fabs(Distance(p, c->center) - c->radius);
    }
    if (auto* a = std::get_if<ArcGeometry>(&g)) {
        return DistanceToArc(p, a->center, a->radius, a->startDeg, a->endDeg);
    }
    if (auto* pt = std::get_if<PointGeometry>(&g)) {
        return Distance(p, pt->at);
    }
    if (auto* pl = std::get_if<PolylineGeometry>(&g)) {
        return DistanceToPolyline(pl->vertices, pl->closed, p);
    }
    if (auto* t = TextIf(g)) {
        return DistanceToText(*t, object.kind == ObjectKind::kMText, p);
    }
    if (auto* d = DimensionIf(g)) {
        return DistanceToDimension(*d, p);
    }
    return DistanceToPoints(std::get<OtherGeometry>(g).points, p);
}

int FindObjectAt(const Drawing& drawing, Point p, double radius) {
    // Distances to a point that is no number are no numbers, and comparisons with them lie.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !(radius >= 0.0)) {
        return 0;
    }
    int found = 0;
    bool foundDimension = false;
    double best = radius;
    for (const DrawingObject& object : drawing.Objects()) {
        if (!IsShown(object)) {
            continue;
        }
        const double d = DistanceToObject(object, p);
        const bool dimension = object.kind == ObjectKind::kLinearDimension;
        // An extension line drawn over the part's edge is as near as the edge: the dimension is
        // what a click there means, so geometry drawn later does not take it away.
        const bool tie = d >= best - kSameDistance;
        if (d <= best && !(tie && foundDimension && !dimension)) {
            best = d;
            found = object.ref;
            foundDimension = dimension;
        }
    }
    return found;
}

}  // namespace nimbor::model
