// Curves as the chords a scene draws them with, in the coordinates they are given in.
#pragma once

#include <vector>

#include "nimbor/model/geometry.h"

namespace nimbor::render {

using model::Point;

// The elliptic arc centre + major cos t + minor sin t for t from t0 to t1 (radians, t1 > t0
// runs counter-clockwise when minor is major turned by a right angle), both ends included.
std::vector<Point> EllipsePoints(Point centre, Point major, Point minor, double t0, double t1);

// A circular arc counter-clockwise from startDeg to endDeg (an end below the start goes round
// through 360); a full circle when the two are 0 and 360.
std::vector<Point> ArcPoints(Point centre, double radius, double startDeg, double endDeg);

// Appends the points after `from` up to and including `to` of a polyline segment with a bulge
// (tan of a quarter of the arc's angle, positive counter-clockwise; 0 is straight).
void AppendBulge(Point from, Point to, double bulge, std::vector<Point>& out);

// A B-spline of `degree` over `knots` and its control points (weights may be empty: all 1).
// Empty when the counts do not fit together.
std::vector<Point> SplinePoints(int degree, const std::vector<double>& knots,
                                const std::vector<Point>& control,
                                const std::vector<double>& weights);

}  // namespace nimbor::render
