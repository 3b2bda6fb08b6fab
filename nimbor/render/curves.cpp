/*
 * Turns arcs, bulged polyline segments and B-splines into lists of points that are joined by
 * straight chords. A circular arc is passed on as an ellipse with two equal axes at right angles,
 * while a bulged segment steps its own arc because it has to land exactly on its given end. Input
 * that describes no curve yields an empty list; a bulged segment falls back to a straight line
 * instead. Nothing is kept between calls.
 */
#include "nimbor/render/curves.h"

#include <algorithm>
#include <cmath>

namespace nimbor::render {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Chords per full turn: at the zoom that fits a drawing they are shorter than a pixel away
// from the true curve, and a drawing of many circles still paints quickly.
constexpr double kChordsPerTurn = 72.0;
constexpr int kMostChords = 720;

}  // namespace

std::vector<Point> EllipsePoints(Point centre, Point major, Point minor, double t0, double t1) {
    std::vector<Point> points;
    const double sweep = t1 - t0;
    if (!std::isfinite(sweep) || !(sweep >= 0.0)) {
        return points;
    }
    // A quarter turn gives 0.25 * 72 = 18 chords and so 19 points; a sweep of 0 still gives one
    // chord with two equal ends.
    const int n =
        std::clamp(static_cast<int>(std::ceil(sweep / (2 * kPi) * kChordsPerTurn)), 1, kMostChords);
    points.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double t = t0 + sweep * i / n;
        points.push_back(Point{centre.x + major.x * std::cos(t) + minor.x * std::sin(t),
                               centre.y + major.y * std::cos(t) + minor.y * std::sin(t)});
    }
    return points;
}

std::vector<Point> ArcPoints(Point centre, double radius, double startDeg, double endDeg) {
    double sweep = endDeg - startDeg;
    if (!std::isfinite(sweep) || !std::isfinite(radius) || !(radius > 0.0)) {
        return {};
    }
    // The remainder keeps its sign, so one added turn lifts it into the range above 0 up to 360:
    // from 350 to 10 is -340, then 20. Equal angles become a full circle.
    sweep = std::fmod(sweep, 360.0);
    if (sweep <= 0.0) {
        sweep += 360.0;
    }
    const double t0 = startDeg * kPi / 180.0;
    return EllipsePoints(centre, Point{radius, 0.0}, Point{0.0, radius}, t0,
                         t0 + sweep * kPi / 180.0);
}

void AppendBulge(Point from, Point to, double bulge, std::vector<Point>& out) {
    const double chord = model::Distance(from, to);
    if (bulge == 0.0 || !std::isfinite(bulge) || !(chord > 0.0)) {
        out.push_back(to);
        return;
    }
    const double angle = 4.0 * std::atan(bulge);  // signed: > 0 counter-clockwise
    // From chord = 2 r sin(angle / 2). A bulge of 1 is a half turn, so the radius is half the
    // chord.
    const double radius = chord / (2.0 * std::sin(std::fabs(angle) / 2.0));
    // The centre lies off the chord's middle, to the left for a counter-clockwise arc.
    const double mx = (from.x + to.x) / 2;
    const double my = (from.y + to.y) / 2;
    const double ux = (to.x - from.x) / chord;
    const double uy = (to.y - from.y) / chord;
    // Past a half turn the cosine is negative, which moves the centre to the chord's other side.
    const double sagittaSide = radius * std::cos(std::fabs(angle) / 2.0) * (angle > 0 ? 1 : -1);
    const Point centre{mx - uy * sagittaSide, my + ux * sagittaSide};
    const double start = std::atan2(from.y - centre.y, from.x - centre.x);
    const int n = std::clamp(
        static_cast<int>(std::ceil(std::fabs(angle) / (2 * kPi) * kChordsPerTurn)), 1, kMostChords);
    for (int i = 1; i < n; ++i) {
        const double t = start + angle * i / n;
        out.push_back(Point{centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
    // The given end is stored, not a computed one, so the next segment joins without a rounding
    // gap.
    out.push_back(to);
}

std::vector<Point> SplinePoints(int degree, const std::vector<double>& knots,
                                const std::vector<Point>& control,
                                const std::vector<double>& weights) {
    const size_t n = control.size();
    if (degree < 1 || n <= static_cast<size_t>(degree) || knots.size() != n + degree + 1) {
        return {};
    }
    const auto p = static_cast<size_t>(degree);
    const double u0 = knots[p];
    const double u1 = knots[n];
    if (!(u1 > u0)) {
        return {};
    }
    auto weight = [&](size_t i) { return weights.size() == n ? weights[i] : 1.0; };
    const int samples = std::clamp(static_cast<int>(n) * 8, 16, 2000);
    std::vector<Point> points;
    points.reserve(static_cast<size_t>(samples) + 1);
    std::vector<double> x(p + 1), y(p + 1), w(p + 1);
    for (int s = 0; s <= samples; ++s) {
        const double u = s == samples ? u1 : u0 + (u1 - u0) * s / samples;
        size_t k = p;
        // Stops at the last span, so u1 itself still has control points to blend.
        while (k + 1 < n && knots[k + 1] <= u) {
            ++k;
        }
        for (size_t j = 0; j <= p; ++j) {
            const size_t i = k - p + j;
            w[j] = weight(i);
            x[j] = control[i].x * w[j];
            y[j] = control[i].y * w[j];
        }
        for (size_t r = 1; r <= p; ++r) {
            // Runs downwards because each step needs the previous round's value at j - 1.
            for (size_t j = p; j >= r; --j) {
                const size_t i = k - p + j;
                const double span = knots[i + p - r + 1] - knots[i];
                // Repeated knots give a span of 0, which must not be divided by.
                const double a = span > 0.0 ? (u - knots[i]) / span : 0.0;
                x[j] = (1 - a) * x[j - 1] + a * x[j];
                y[j] = (1 - a) * y[j - 1] + a * y[j];
                w[j] = (1 - a) * w[j - 1] + a * w[j];
            }
        }
        if (w[p] != 0.0) {
            points.push_back(Point{x[p] / w[p], y[p] / w[p]});
        }
    }
    return points;
}

}  // namespace nimbor::render
