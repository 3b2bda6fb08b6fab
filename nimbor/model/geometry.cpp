#include "nimbor/model/geometry.h"

#include <algorithm>
#include <cmath>

namespace nimbor::model {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double deg) {
    return deg * kPi / 180.0;
}

// The angle normalised to [0, 360).
double NormalisedDegrees(double deg) {
    double a = std::fmod(deg, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

}  // namespace

void Box::Add(Point p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        return;
    }
    if (empty) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        empty = false;
        return;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
}

void Box::Include(const Box& other) {
    if (!other.empty) {
        Add(Point{other.minX, other.minY});
        Add(Point{other.maxX, other.maxY});
    }
}

bool Box::Intersects(const Box& other) const {
    return !empty && !other.empty && minX <= other.maxX && other.minX <= maxX &&
           minY <= other.maxY && other.minY <= maxY;
}

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double DistanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0.0) {
        return Distance(p, a);
    }
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return Distance(p, Point{a.x + t * dx, a.y + t * dy});
}

double DistanceToArc(Point p, Point center, double radius, double startDeg, double endDeg) {
    const double start = NormalisedDegrees(startDeg);
    const double sweep = NormalisedDegrees(endDeg - startDeg);
    const double pointAngle =
        NormalisedDegrees(std::atan2(p.y - center.y, p.x - center.x) * 180.0 / kPi);
    // A full sweep (start equal to end) is a whole circle, as DXF readers take it.
    if (sweep == 0.0 || NormalisedDegrees(pointAngle - start) <= sweep) {
        return std::fabs(Distance(p, center) - radius);
    }
    const Point first{center.x + radius * std::cos(Radians(start)),
                      center.y + radius * std::sin(Radians(start))};
    const Point last{center.x + radius * std::cos(Radians(start + sweep)),
                     center.y + radius * std::sin(Radians(start + sweep))};
    return std::min(Distance(p, first), Distance(p, last));
}

double DistanceToBox(Point p, Point corner, double width, double height, double angleDeg) {
    // Into the box's own frame, where it spans [0, width] x [0, height].
    const double c = std::cos(Radians(angleDeg));
    const double s = std::sin(Radians(angleDeg));
    const double rx = p.x - corner.x;
    const double ry = p.y - corner.y;
    const double u = rx * c + ry * s;
    const double v = -rx * s + ry * c;
    const double du = std::max({0.0, -u, u - width});
    const double dv = std::max({0.0, -v, v - height});
    return std::hypot(du, dv);
}

Point ProjectOnLine(Point p, Point origin, double dx, double dy) {
    const double t = (p.x - origin.x) * dx + (p.y - origin.y) * dy;
    return Point{origin.x + t * dx, origin.y + t * dy};
}

}  // namespace nimbor::model
