// Plane geometry helpers of the drawing model, in drawing units.
#pragma once

namespace nimbor::model {

struct Point {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

// An axis-aligned box in drawing coordinates; empty until something is added. A point that is
// no finite number is never added: one broken coordinate would make a whole drawing unviewable.
struct Box {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    bool empty = true;

    void Add(Point p);
    void Include(const Box& other);
    bool Intersects(const Box& other) const;
    double Width() const { return empty ? 0.0 : maxX - minX; }
    double Height() const { return empty ? 0.0 : maxY - minY; }
};

double Distance(Point a, Point b);

// Distance from `p` to the closed segment a-b (a degenerate segment is its point).
double DistanceToSegment(Point p, Point a, Point b);

// Distance from `p` to the arc of `center` and `radius` running counter-clockwise from
// `startDeg` to `endDeg` (degrees, as DXF stores them).
double DistanceToArc(Point p, Point center, double radius, double startDeg, double endDeg);

// Distance from `p` to the rectangle of `width` and `height` whose lower left corner is
// `corner` and which is turned by `angleDeg` about that corner; 0 inside it.
double DistanceToBox(Point p, Point corner, double width, double height, double angleDeg);

// `p` projected on the infinite line through `origin` with direction (`dx`, `dy`), a unit vector.
Point ProjectOnLine(Point p, Point origin, double dx, double dy);

}  // namespace nimbor::model
