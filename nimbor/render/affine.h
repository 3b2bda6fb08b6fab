// A plane affine map: x' = a x + c y + e, y' = b x + d y + f. Blocks are placed by these.
#pragma once

#include <cmath>

#include "nimbor/model/geometry.h"

namespace nimbor::render {

struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;

    model::Point Apply(model::Point p) const {
        return model::Point{a * p.x + c * p.y + e, b * p.x + d * p.y + f};
    }
    // A direction: the linear part only.
    model::Point Turn(model::Point v) const {
        return model::Point{a * v.x + c * v.y, b * v.x + d * v.y};
    }
    // This map after `inner`: Apply(inner.Apply(p)).
    Affine After(const Affine& inner) const {
        return Affine{a * inner.a + c * inner.b,     b * inner.a + d * inner.b,
                      a * inner.c + c * inner.d,     b * inner.c + d * inner.d,
                      a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }
    double Determinant() const { return a * d - b * c; }
    // How much lengths grow, on average over directions.
    double LengthScale() const { return std::sqrt(std::fabs(Determinant())); }

    static Affine Translation(double x, double y) { return Affine{1, 0, 0, 1, x, y}; }
    static Affine Scaling(double sx, double sy) { return Affine{sx, 0, 0, sy, 0, 0}; }
    static Affine Rotation(double degrees) {
        const double r = degrees * 3.14159265358979323846 / 180.0;
        return Affine{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    }
};

}  // namespace nimbor::render
