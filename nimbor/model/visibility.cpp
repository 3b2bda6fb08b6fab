#include "nimbor/model/visibility.h"

#include <algorithm>
#include <cmath>

namespace nimbor::model {

namespace {

bool Sane(double value) {
    return std::isfinite(value) && std::fabs(value) <= kMaxDrawingExtent;
}

bool Sane(Point p) {
    return Sane(p.x) && Sane(p.y);
}

bool AllSane(const std::vector<Point>& points) {
    return std::all_of(points.begin(), points.end(), [](Point p) { return Sane(p); });
}

struct GeometryCheck {
    bool operator()(const SegmentGeometry& g) const { return Sane(g.start) && Sane(g.end); }
    bool operator()(const CircleGeometry& g) const { return Sane(g.center) && Sane(g.radius); }
    bool operator()(const ArcGeometry& g) const {
        return Sane(g.center) && Sane(g.radius) && Sane(g.startDeg) && Sane(g.endDeg);
    }
    bool operator()(const PointGeometry& g) const { return Sane(g.at); }
    bool operator()(const PolylineGeometry& g) const { return AllSane(g.vertices); }
    bool operator()(const TextGeometry& g) const {
        return Sane(g.insert) && Sane(g.height) && Sane(g.rotationDeg);
    }
    bool operator()(const LinearDimensionGeometry& g) const {
        return Sane(g.extensionOrigin1) && Sane(g.extensionOrigin2) && Sane(g.dimensionLinePoint) &&
               Sane(g.textPoint) && Sane(g.rotationDeg) && Sane(g.measurement) &&
               Sane(g.textHeight);
    }
    template <class Held>
    bool operator()(const GeometryBox<Held>& g) const {
        return (*this)(*g);
    }
    bool operator()(const OtherGeometry& g) const { return AllSane(g.points); }
};

}  // namespace

bool HasDrawableGeometry(const Geometry& geometry) {
    return std::visit(GeometryCheck{}, geometry);
}

bool IsShown(const DrawingObject& object) {
    return !object.onHiddenLayer && HasDrawableGeometry(object.geometry);
}

int CountLeftOut(const Drawing& drawing) {
    const std::vector<DrawingObject>& objects = drawing.Objects();
    return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                          [](const DrawingObject& o) { return !IsShown(o); }));
}

std::string LeftOutNote(int count) {
    if (count <= 0) {
        return std::string();
    }
    return "Не показано объектов: " + std::to_string(count) +
           " (скрытые слои, негодные координаты или размеры)";
}

}  // namespace nimbor::model
