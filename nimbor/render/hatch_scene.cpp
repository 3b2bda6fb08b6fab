/*
 * Turns the flat group list of a hatch into closed point rings plus pattern lines, and later cuts
 * those pattern lines against the rings. ReadHatch walks one Cursor forward through the groups and
 * lends it to the path and pattern readers, so each reader must leave it where the next one
 * expects to start. The readers ask for groups in a fixed order, and a boundary path that breaks
 * off ends the reading of paths. PatternPieces needs no cursor: it works on the finished Hatch and
 * hands each visible piece to a callback.
 */
#include "nimbor/render/hatch_scene.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "nimbor/render/curves.h"

namespace nimbor::render {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A bit tested in a path's flags, whereas the edge kinds below are whole values compared for
// equality.
constexpr int kPolylinePath = 2;
constexpr int kLineEdge = 1;
constexpr int kArcEdge = 2;
constexpr int kEllipseEdge = 3;
constexpr int kSplineEdge = 4;
constexpr int kXDataStart = 1000;

// Forward-only reader. A typed read consumes the current group only if its code matches, so an
// absent optional group leaves the position alone and the next read can try another code. It holds
// a reference, so the group list must outlive it.
class Cursor {
public:
    explicit Cursor(const std::vector<dxf::Group>& groups) : groups_(groups) {}

    bool At(int code) const { return pos_ < groups_.size() && groups_[pos_].code == code; }
    // Extended data counts as the end, so a seek can't pick up groups from there.
    bool Done() const { return pos_ >= groups_.size() || groups_[pos_].code >= kXDataStart; }
    void Skip() { ++pos_; }
    // Moves to the next group of `code` before any group of `stop`; false when there is none.
    bool SeekTo(int code, int stop = -1) {
        while (!Done() && !At(code)) {
            if (At(stop)) {
                return false;
            }
            ++pos_;
        }
        return At(code);
    }
    std::optional<double> Real(int code) {
        if (!At(code)) {
            return std::nullopt;
        }
        return dxf::ParseDouble(groups_[pos_++].value);
    }
    std::optional<long long> Whole(int code) {
        if (!At(code)) {
            return std::nullopt;
        }
        return dxf::ParseInteger(groups_[pos_++].value);
    }
    // Expects y directly after x with a code 10 higher, such as 10 then 20. If y is missing, x has
    // already been consumed.
    std::optional<Point> Xy(int code) {
        const std::optional<double> x = Real(code);
        const std::optional<double> y = x ? Real(code + 10) : std::nullopt;
        return x && y ? std::optional<Point>(Point{*x, *y}) : std::nullopt;
    }
    double RealOr(int code, double fallback) { return Real(code).value_or(fallback); }

private:
    const std::vector<dxf::Group>& groups_;
    size_t pos_ = 0;
};

bool ReadPolylinePath(Cursor& in, std::vector<Point>& ring) {
    const bool bulges = in.Whole(72).value_or(0) != 0;
    in.Whole(73);
    // A missing count becomes -1, so the loop doesn't run and the path is rejected as empty.
    const long long count = in.Whole(93).value_or(-1);
    std::vector<Point> vertices;
    std::vector<double> bulge;
    for (long long i = 0; i < count; ++i) {
        const std::optional<Point> p = in.Xy(10);
        if (!p) {
            return false;
        }
        vertices.push_back(*p);
        bulge.push_back(bulges ? in.RealOr(42, 0.0) : 0.0);
    }
    if (vertices.empty()) {
        return false;
    }
    ring.push_back(vertices[0]);
    for (size_t i = 0; i < vertices.size(); ++i) {
        // The modulo makes the last segment run back to vertex 0, which closes the ring and lets
        // the last vertex's bulge count too.
        AppendBulge(vertices[i], vertices[(i + 1) % vertices.size()], bulge[i], ring);
    }
    ring.pop_back();  // the first point again
    return true;
}

// Edge arcs that run clockwise keep their angles mirrored: the arc from -start to -end
// clockwise is the one from -end to -start counter-clockwise.
std::vector<Point> EdgeArc(Point centre, Point major, double ratio, double start, double end,
                           bool ccw) {
    // The major axis turned a quarter counter-clockwise and scaled: (r, 0) with ratio 1 gives (0,
    // r), a circle.
    const Point minor{-major.y * ratio, major.x * ratio};
    double t0 = start * kPi / 180.0;
    double t1 = end * kPi / 180.0;
    if (!ccw) {
        t0 = -t0;
        t1 = -t1;
    }
    // Clockwise 0 to 90 becomes 0 and -90 after mirroring; swapping gives the rising range -90 to
    // 0, and the reversal at the end makes the points run from 0 to -90 as the edge does.
    double from = ccw ? t0 : t1;
    double to = ccw ? t1 : t0;
    // Makes the range rise: 350 to 10 becomes 350 to 370, and equal angles become a full turn.
    while (to <= from) {
        to += 2 * kPi;
    }
    // Takes one surplus turn off, so 0 to 450 becomes 0 to 90. The tolerance keeps a full circle
    // from collapsing to nothing through rounding.
    if (to - from > 2 * kPi + 1e-9) {
        to -= 2 * kPi;
    }
    std::vector<Point> points = EllipsePoints(centre, major, minor, from, to);
    if (!ccw) {
        std::reverse(points.begin(), points.end());
    }
    return points;
}

// Appends the curve's points to the ring under construction. Knots, control points and weights
// shape it; fit points and end tangents are read only to move the cursor past them.
bool ReadSplineEdge(Cursor& in, std::vector<Point>& out) {
    const int degree = static_cast<int>(in.Whole(94).value_or(3));
    const bool rational = in.Whole(73).value_or(0) != 0;
    in.Whole(74);
    const long long knotCount = in.Whole(95).value_or(-1);
    const long long controlCount = in.Whole(96).value_or(-1);
    std::vector<double> knots;
    for (long long i = 0; i < knotCount; ++i) {
        const std::optional<double> k = in.Real(40);
        if (!k) {
            return false;
        }
        knots.push_back(*k);
    }
    std::vector<Point> control;
    std::vector<double> weights;
    for (long long i = 0; i < controlCount; ++i) {
        const std::optional<Point> p = in.Xy(10);
        if (!p) {
            return false;
        }
        control.push_back(*p);
        if (rational) {
            weights.push_back(in.RealOr(42, 1.0));
        }
    }
    const long long fitCount = in.Whole(97).value_or(0);
    // The condition does the reading, so the loop also stops at the first missing point, whatever
    // the count says.
    for (long long i = 0; i < fitCount && in.Xy(11); ++i) {
    }
    in.Xy(12);
    in.Xy(13);
    std::vector<Point> points = SplinePoints(degree, knots, control, weights);
    out.insert(out.end(), points.begin(), points.end());
    return !points.empty();
}

// Joins the edges in file order into one ring. An unknown edge kind fails the whole path, because
// the number of groups to pass over isn't known.
bool ReadEdgePath(Cursor& in, std::vector<Point>& ring) {
    const long long count = in.Whole(93).value_or(-1);
    for (long long i = 0; i < count; ++i) {
        const long long type = in.Whole(72).value_or(0);
        if (type == kLineEdge) {
            const std::optional<Point> a = in.Xy(10);
            const std::optional<Point> b = a ? in.Xy(11) : std::nullopt;
            if (!b) {
                return false;
            }
            ring.push_back(*a);
            ring.push_back(*b);
        } else if (type == kArcEdge) {
            const std::optional<Point> c = in.Xy(10);
            const double r = in.RealOr(40, 0.0);
            const double s = in.RealOr(50, 0.0);
            const double e = in.RealOr(51, 360.0);
            const bool ccw = in.Whole(73).value_or(1) != 0;
            if (!c) {
                return false;
            }
            // A circular arc is drawn as an ellipse with equal axes, its major axis along x so
            // that angles count from there.
            std::vector<Point> arc = EdgeArc(*c, Point{r, 0.0}, 1.0, s, e, ccw);
            ring.insert(ring.end(), arc.begin(), arc.end());
        } else if (type == kEllipseEdge) {
            const std::optional<Point> c = in.Xy(10);
            const std::optional<Point> major = c ? in.Xy(11) : std::nullopt;
            const double ratio = in.RealOr(40, 1.0);
            const double s = in.RealOr(50, 0.0);
            const double e = in.RealOr(51, 360.0);
            const bool ccw = in.Whole(73).value_or(1) != 0;
            if (!major) {
                return false;
            }
            std::vector<Point> arc = EdgeArc(*c, *major, ratio, s, e, ccw);
            ring.insert(ring.end(), arc.begin(), arc.end());
        } else if (type == kSplineEdge) {
            if (!ReadSplineEdge(in, ring)) {
                return false;
            }
        } else {
            return false;
        }
    }
    // Consecutive edges share their end points; drop the doubles.
    ring.erase(std::unique(ring.begin(), ring.end()), ring.end());
    // Three line edges push A B B C C A; dropping neighbours leaves A B C A, and this removes the
    // closing A. Rings are kept without a repeated first point, since PatternPieces wraps round by
    // itself.
    if (ring.size() > 1 && ring.front() == ring.back()) {
        ring.pop_back();
    }
    return ring.size() > 2;
}

void ReadPatternLines(Cursor& in, Hatch& hatch) {
    if (!in.SeekTo(78)) {
        return;
    }
    const long long count = in.Whole(78).value_or(0);
    for (long long i = 0; i < count; ++i) {
        HatchLine line;
        const std::optional<double> angle = in.Real(53);
        const std::optional<double> bx = in.Real(43);
        const std::optional<double> by = in.Real(44);
        const std::optional<double> ox = in.Real(45);
        const std::optional<double> oy = in.Real(46);
        // Lines already added stay in the hatch; only the incomplete one and those after it are
        // lost.
        if (!angle || !bx || !by || !ox || !oy) {
            return;
        }
        line.angleDeg = *angle;
        line.base = Point{*bx, *by};
        line.offset = Point{*ox, *oy};
        const long long dashes = in.Whole(79).value_or(0);
        for (long long d = 0; d < dashes; ++d) {
            if (const std::optional<double> e = in.Real(49)) {
                line.dashes.elements.push_back(*e);
            }
        }
        // Written as a negation so that a NaN length also empties the list.
        if (!(line.dashes.Length() > 0.0)) {
            line.dashes.elements.clear();
        }
        hatch.lines.push_back(line);
    }
}

}  // namespace

Hatch ReadHatch(const std::vector<dxf::Group>& groups) {
    Hatch hatch;
    Cursor in(groups);
    if (!in.SeekTo(70)) {
        return hatch;
    }
    hatch.solid = in.Whole(70).value_or(0) != 0;
    if (!in.SeekTo(91)) {
        return hatch;
    }
    const long long paths = in.Whole(91).value_or(0);
    for (long long p = 0; p < paths; ++p) {
        const std::optional<long long> flags = in.Whole(92);
        if (!flags) {
            break;
        }
        std::vector<Point> ring;
        // Flags 7 contain bit 2 and select the polyline reader; flags 5 don't and select the edge
        // reader.
        const bool ok =
            (*flags & kPolylinePath) != 0 ? ReadPolylinePath(in, ring) : ReadEdgePath(in, ring);
        if (!ok) {
            // After a failed path the cursor stands somewhere inside it, so the start of the next
            // path is unknown. The pattern can still be found, as its reader seeks ahead.
            break;
        }
        hatch.rings.push_back(std::move(ring));
        const long long sources = in.Whole(97).value_or(0);
        // Passes over the handles of the source objects so that the next path's flags are under
        // the cursor.
        for (long long s = 0; s < sources && in.At(330); ++s) {
            in.Skip();
        }
    }
    if (!hatch.solid) {
        ReadPatternLines(in, hatch);
    }
    return hatch;
}

void PatternPieces(const Hatch& hatch, const std::function<void(Point, Point)>& line,
                   size_t maxLines) {
    for (const HatchLine& family : hatch.lines) {
        const double r = family.angleDeg * kPi / 180.0;
        const Point d{std::cos(r), std::sin(r)};
        const Point n{-d.y, d.x};
        // Signed distance between neighbouring lines, measured across them. With angle 0 and
        // offset (0.5, 2) the step is 2, while the 0.5 only slides each line's origin along its
        // direction.
        const double step = family.offset.x * n.x + family.offset.y * n.y;
        // A zero step would put the whole family on one line and divide by zero below; the negated
        // test catches NaN as well.
        if (!(std::fabs(step) > 1e-12)) {
            continue;
        }
        // The extent of the rings across the lines, measured from the family's base. Without
        // points lo stays above hi, and the family is skipped below.
        double lo = INFINITY;
        double hi = -INFINITY;
        for (const auto& ring : hatch.rings) {
            for (const Point& p : ring) {
                const double s = (p.x - family.base.x) * n.x + (p.y - family.base.y) * n.y;
                lo = std::min(lo, s);
                hi = std::max(hi, s);
            }
        }
        if (!(hi >= lo) || (hi - lo) / std::fabs(step) > static_cast<double>(maxLines)) {
            continue;
        }
        // Step may be negative, which swaps the order of the quotients, hence min and max. An
        // extent of 1 to 7 with step 2 gives 0.5 and 3.5, so k runs from 0 to 4; outer lines that
        // miss the rings yield no cuts.
        const long long k0 = static_cast<long long>(std::floor(std::min(lo / step, hi / step)));
        const long long k1 = static_cast<long long>(std::ceil(std::max(lo / step, hi / step)));
        std::vector<double> cuts;
        for (long long k = k0; k <= k1; ++k) {
            const Point o{family.base.x + family.offset.x * k, family.base.y + family.offset.y * k};
            const double level = (o.x - family.base.x) * n.x + (o.y - family.base.y) * n.y;
            cuts.clear();
            for (const auto& ring : hatch.rings) {
                for (size_t i = 0; i < ring.size(); ++i) {
                    const Point& a = ring[i];
                    const Point& b = ring[(i + 1) % ring.size()];
                    const double sa = (a.x - family.base.x) * n.x + (a.y - family.base.y) * n.y;
                    const double sb = (b.x - family.base.x) * n.x + (b.y - family.base.y) * n.y;
                    // Half-open, so that a line through a vertex is cut once.
                    if ((sa <= level) == (sb <= level)) {
                        continue;
                    }
                    // The test above lets through only edges whose ends lie on different sides, so
                    // sb - sa can't be zero.
                    const double t = (level - sa) / (sb - sa);
                    const Point c{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                    // Each cut is stored as a distance along the line from its origin o, which
                    // makes cuts from different rings sortable together.
                    cuts.push_back((c.x - o.x) * d.x + (c.y - o.y) * d.y);
                }
            }
            std::sort(cuts.begin(), cuts.end());
            // Pairs of sorted cuts bound the inside. An outline from 0 to 10 with an island from 3
            // to 6 gives 0, 3, 6, 10, so 0 to 3 and 6 to 10 are drawn.
            for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
                const Point a{o.x + d.x * cuts[i], o.y + d.y * cuts[i]};
                const Point b{o.x + d.x * cuts[i + 1], o.y + d.y * cuts[i + 1]};
                if (family.dashes.Continuous()) {
                    line(a, b);
                    continue;
                }
                // A run lies on the straight piece from a to b, so its first and last points
                // describe it fully.
                DashPolyline({a, b}, false, family.dashes, 1.0,
                             [&](std::vector<Point>&& run) { line(run.front(), run.back()); });
            }
        }
    }
}

}  // namespace nimbor::render
