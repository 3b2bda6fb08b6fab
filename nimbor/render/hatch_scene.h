// A HATCH as it shows: its boundary paths as closed rings (lines, arcs, elliptic arcs and
// splines of edge paths, bulges of polyline paths) and either a solid fill of them or its
// pattern lines clipped to them, even-odd, as CAD programs fill islands.
#pragma once

#include <functional>
#include <vector>

#include "nimbor/dxf/dxf_document.h"
#include "nimbor/render/line_styles.h"

namespace nimbor::render {

struct HatchLine {
    double angleDeg = 0.0;
    Point base;
    Point offset;  // from one line of the family to the next, in drawing units
    LinePattern dashes;
};

struct Hatch {
    bool solid = false;
    std::vector<std::vector<Point>> rings;  // in the hatch's own (object) coordinates
    std::vector<HatchLine> lines;
};

// Reads a HATCH's groups; a path or pattern that breaks off is dropped, what came before stays.
Hatch ReadHatch(const std::vector<dxf::Group>& groups);

// Calls `line` with each piece of the pattern lines inside the rings (even-odd). A family
// whose lines would number more than `maxLines` across the rings is left out: it would paint
// as a solid grey anyway.
void PatternPieces(const Hatch& hatch, const std::function<void(Point, Point)>& line,
                   size_t maxLines = 4000);

}  // namespace nimbor::render
