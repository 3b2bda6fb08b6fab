// The mapping between drawing coordinates (millimetres, y up) and the canvas's pixels (y down).
//
// The view is kept as the drawing point at the canvas's top left corner and a scale in pixels
// per drawing unit, so zooming about the cursor and panning are exact inverses of each other.
#pragma once

#include "nimbor/model/geometry.h"

namespace nimbor::app {

struct ScreenPoint {
    double x = 0.0;
    double y = 0.0;
};

using Bounds = model::Box;

// Cuts the segment a-b to the square of half-width `limit` about the origin; false when no part
// of it lies inside. Screen coordinates are kept within such a square for the graphics library,
// which keeps them in a fixed-point range.
bool ClipToSquare(ScreenPoint& a, ScreenPoint& b, double limit);

class ViewTransform {
public:
    // Scales outside these limits make coordinates meaningless on screen.
    static constexpr double kMinScale = 1e-6;
    static constexpr double kMaxScale = 1e6;

    double Scale() const { return scale_; }
    model::Point TopLeft() const { return topLeft_; }

    ScreenPoint ToScreen(model::Point p) const;
    model::Point ToDrawing(ScreenPoint s) const;
    // The drawing area a canvas of this size shows.
    Bounds Visible(double widthPixels, double heightPixels) const;

    // Multiplies the scale by `factor`, keeping the drawing point under `pivot` where it is.
    void ZoomAt(double factor, ScreenPoint pivot);
    // Moves the drawing with the cursor: it follows a drag of (dx, dy) pixels.
    void PanBy(double dxPixels, double dyPixels);
    // Shows all of `bounds` centred on a canvas of this size, leaving `marginPixels` free on
    // every side. Empty bounds centre the origin at the current scale; bounds without extent
    // centre their point.
    void Fit(const Bounds& bounds, double widthPixels, double heightPixels, double marginPixels);

private:
    double scale_ = 3.0;
    model::Point topLeft_{0.0, 0.0};
};

}  // namespace nimbor::app
