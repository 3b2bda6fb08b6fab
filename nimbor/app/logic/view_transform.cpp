/*
 * Converts between drawing coordinates, whose y grows upwards, and screen pixels, whose y grows
 * downwards. Both directions rest on the drawing point at the canvas's top left corner and the
 * pixels per drawing unit; zooming, panning and fitting change only these two. ClipToSquare uses
 * neither and cuts a segment to a square around the screen origin.
 */
#include "nimbor/app/logic/view_transform.h"

#include <algorithm>
#include <cmath>

namespace nimbor::app {

// With the corner at (10, 50) and scale 2, the point (13, 46) lands on pixel (6, 8).
ScreenPoint ViewTransform::ToScreen(model::Point p) const {
    return ScreenPoint{(p.x - topLeft_.x) * scale_, (topLeft_.y - p.y) * scale_};
}

model::Point ViewTransform::ToDrawing(ScreenPoint s) const {
    return model::Point{topLeft_.x + s.x / scale_, topLeft_.y - s.y / scale_};
}

Bounds ViewTransform::Visible(double widthPixels, double heightPixels) const {
    Bounds visible;
    visible.Add(ToDrawing(ScreenPoint{0.0, 0.0}));
    visible.Add(ToDrawing(ScreenPoint{widthPixels, heightPixels}));
    return visible;
}

void ViewTransform::ZoomAt(double factor, ScreenPoint pivot) {
    // Written as a negation so that NaN is refused too.
    if (!(factor > 0.0) || !std::isfinite(factor)) {
        return;
    }
    // Taken before the scale changes; the corner is then worked out from the clamped scale, so the
    // pivot stays put even at a zoom limit.
    const model::Point fixed = ToDrawing(pivot);
    scale_ = std::clamp(scale_ * factor, kMinScale, kMaxScale);
    topLeft_ = model::Point{fixed.x - pivot.x / scale_, fixed.y + pivot.y / scale_};
}

void ViewTransform::PanBy(double dxPixels, double dyPixels) {
    topLeft_.x -= dxPixels / scale_;
    topLeft_.y += dyPixels / scale_;
}

void ViewTransform::Fit(const Bounds& bounds, double widthPixels, double heightPixels,
                        double marginPixels) {
    // Keeps the scale positive when the margins exceed the canvas.
    const double usableWidth = std::max(1.0, widthPixels - 2 * marginPixels);
    const double usableHeight = std::max(1.0, heightPixels - 2 * marginPixels);
    model::Point centre{0.0, 0.0};
    if (!bounds.empty) {
        centre = model::Point{(bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2};
        const double w = bounds.Width();
        const double h = bounds.Height();
        // A single point keeps the current scale and is only centred. A flat box, say 100 by 0,
        // takes its scale from the side that has length.
        if (w > 0.0 || h > 0.0) {
            const double sx = w > 0.0 ? usableWidth / w : kMaxScale;
            const double sy = h > 0.0 ? usableHeight / h : kMaxScale;
            scale_ = std::clamp(std::min(sx, sy), kMinScale, kMaxScale);
        }
    }
    topLeft_ =
        model::Point{centre.x - widthPixels / 2 / scale_, centre.y + heightPixels / 2 / scale_};
}

namespace {

enum Side : int { kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8 };

int SidesOutside(const ScreenPoint& p, double limit) {
    return (p.x < -limit ? kLeft : 0) | (p.x > limit ? kRight : 0) | (p.y < -limit ? kBelow : 0) |
           (p.y > limit ? kAbove : 0);
}

// Moves `p` along the line through p and q onto the side it lies beyond. The other coordinate
// comes from the line's slope, so that it stays exact for ends however far away.
void MoveOntoSide(ScreenPoint& p, const ScreenPoint& q, int side, double limit) {
    // The divisor is not zero, because the caller has ruled out both ends lying beyond this side.
    // With limit 10, p (-30, 0) and q (10, 10), p becomes (-10, 5).
    if (side & (kLeft | kRight)) {
        const double x = side & kLeft ? -limit : limit;
        p.y = p.y + (q.y - p.y) * ((x - p.x) / (q.x - p.x));
        p.x = x;
    } else {
        const double y = side & kBelow ? -limit : limit;
        p.x = p.x + (q.x - p.x) * ((y - p.y) / (q.y - p.y));
        p.y = y;
    }
}

}  // namespace

// On false the ends may already have been moved, so the caller must not use them.
bool ClipToSquare(ScreenPoint& a, ScreenPoint& b, double limit) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
        return false;
    }
    // Cohen-Sutherland: an end outside moves onto the side it lies beyond, until both are in.
    for (int round = 0; round < 8; ++round) {
        const int outA = SidesOutside(a, limit);
        const int outB = SidesOutside(b, limit);
        if ((outA | outB) == 0) {
            return true;
        }
        if ((outA & outB) != 0) {
            return false;  // both beyond the same side
        }
        ScreenPoint& end = outA != 0 ? a : b;
        const ScreenPoint& other = outA != 0 ? b : a;
        const int out = outA != 0 ? outA : outB;
        // Beyond a corner, x is settled first and a later round deals with y if still needed.
        MoveOntoSide(end, other, out & (kLeft | kRight) ? out & (kLeft | kRight) : out, limit);
    }
    return false;
}

}  // namespace nimbor::app
