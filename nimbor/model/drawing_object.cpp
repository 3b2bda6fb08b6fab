#include "nimbor/model/drawing_object.h"

#include <cmath>

namespace nimbor::model {

namespace {

constexpr double kPi = 3.14159265358979323846;
// DXF stores angles with limited precision; closer than this to an axis counts as on it.
constexpr double kAxisToleranceDeg = 1e-6;

bool NearMultipleOf(double deg, double step) {
    const double r = std::fmod(std::fabs(deg), step);
    return r < kAxisToleranceDeg || step - r < kAxisToleranceDeg;
}

}  // namespace

int DimensionOrientation(const LinearDimensionGeometry& dim) {
    if (dim.aligned) {
        return 2;
    }
    if (NearMultipleOf(dim.rotationDeg, 180.0)) {
        return 0;
    }
    if (NearMultipleOf(dim.rotationDeg - 90.0, 180.0)) {
        return 1;
    }
    return 2;
}

void DimensionDirection(const LinearDimensionGeometry& dim, double& dx, double& dy) {
    if (dim.aligned) {
        const double ax = dim.extensionOrigin2.x - dim.extensionOrigin1.x;
        const double ay = dim.extensionOrigin2.y - dim.extensionOrigin1.y;
        const double length = std::hypot(ax, ay);
        if (length > 0.0) {
            dx = ax / length;
            dy = ay / length;
            return;
        }
    }
    const double angle = dim.aligned ? 0.0 : dim.rotationDeg * kPi / 180.0;
    dx = std::cos(angle);
    dy = std::sin(angle);
}

double MeasuredLength(const LinearDimensionGeometry& dim) {
    double dx = 0.0;
    double dy = 0.0;
    DimensionDirection(dim, dx, dy);
    const double ax = dim.extensionOrigin2.x - dim.extensionOrigin1.x;
    const double ay = dim.extensionOrigin2.y - dim.extensionOrigin1.y;
    return std::fabs(ax * dx + ay * dy);
}

void ReportedSourcePoints(const LinearDimensionGeometry& dim, Point& first, Point& second) {
    first = dim.extensionOrigin1;
    second = dim.extensionOrigin2;
    if (dim.aligned || DimensionOrientation(dim) != 2) {
        return;
    }
    double dx = 0.0;
    double dy = 0.0;
    DimensionDirection(dim, dx, dy);
    const double along = (second.x - first.x) * dx + (second.y - first.y) * dy;
    second = Point{first.x + along * dx, first.y + along * dy};
}

const char* ObjectKindName(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::kSegment:
            return "segment";
        case ObjectKind::kCircle:
            return "circle";
        case ObjectKind::kArc:
            return "arc";
        case ObjectKind::kPoint:
            return "point";
        case ObjectKind::kPolyline:
            return "polyline";
        case ObjectKind::kText:
            return "text";
        case ObjectKind::kMText:
            return "mtext";
        case ObjectKind::kLinearDimension:
            return "linear dimension";
        case ObjectKind::kAngularDimension:
            return "angular dimension";
        case ObjectKind::kRadialDimension:
            return "radial dimension";
        case ObjectKind::kDiameterDimension:
            return "diameter dimension";
        case ObjectKind::kOrdinateDimension:
            return "ordinate dimension";
        case ObjectKind::kOtherDimension:
            return "dimension";
        case ObjectKind::kInsert:
            return "insert";
        case ObjectKind::kHatch:
            return "hatch";
        case ObjectKind::kEllipse:
            return "ellipse";
        case ObjectKind::kSpline:
            return "spline";
        case ObjectKind::kOtherEntity:
            return "entity";
    }
    return "entity";
}

}  // namespace nimbor::model
