/*
 * Walks the entities of a drawing and writes them to a scene as strokes, fills, texts and endless
 * lines in world coordinates. Draw picks the handler by record type and gives it a pen that joins
 * the entity's look with its transform; the handlers mostly compute in the entity's own
 * coordinates and leave the transform to the shared output helpers. Blocks lead back into Draw
 * with a deeper placement, whose depth ends the recursion. Polylines and inserts also get the list
 * and their index, because their vertices and attributes are the records that follow them.
 */
#include "nimbor/render/entity_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "nimbor/model/drawing_object.h"
#include "nimbor/render/curves.h"
#include "nimbor/render/hatch_scene.h"
#include "nimbor/render/linear_dimension_shape.h"
#include "nimbor/render/mtext_layout.h"

namespace nimbor::render {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Group codes from here on are extended data of applications, so a scan for an entity's own groups
// ends at the first one.
constexpr int kXDataStart = 1001;
// Blocks nested deeper than this are a drawing inserting itself; CAD programs refuse them.
constexpr int kDeepestBlock = 16;
// MTEXT rows are this many text heights apart at a line spacing factor of 1.
constexpr double kRowPitch = 5.0 / 3.0;
// Half the width against the length, so an arrowhead is a third as wide as it is long.
constexpr double kArrowHalfWidth = 1.0 / 6.0;
// A feature control frame is this many text heights high, its texts a gap from its sides.
constexpr double kFrameHeight = 2.0;
constexpr double kFrameGap = 0.5;
constexpr long long kPolygonMesh = 16;
constexpr long long kPolyfaceMesh = 64;

// Entities given in their object coordinate system are mirrored in x when their extrusion
// points down, which is how 2D programs write mirrored arcs, texts and inserts.
Affine ObjectSystem(const RecordReader& r) {
    // Only the sign of the extrusion's z counts. With -1 the point (5, 2) lands on (-5, 2); a
    // missing group means upwards and changes nothing.
    const double z = r.RealOr(230, 1.0);
    return z < 0.0 ? Affine::Scaling(-1.0, 1.0) : Affine{};
}

std::vector<Point> PointList(const dxf::Document& doc, dxf::RecordId id, int code) {
    std::vector<Point> points;
    const size_t count = doc.GroupCount(id);
    // Starts at 1 because group 0 is the record's type, and stops one short because a pair needs
    // the group after it.
    for (size_t i = 1; i + 1 < count; ++i) {
        const int at = doc.CodeAt(id, i);
        if (at >= kXDataStart) {
            break;
        }
        // The y must follow its x directly, with a code 10 higher: 10 with 20, 11 with 21. A lone
        // x is passed over.
        if (at != code || doc.CodeAt(id, i + 1) != code + 10) {
            continue;
        }
        const std::optional<double> x = dxf::ParseDouble(doc.RawValue(id, i));
        const std::optional<double> y = dxf::ParseDouble(doc.RawValue(id, i + 1));
        if (x && y) {
            points.push_back(Point{*x, *y});
        }
    }
    return points;
}

std::vector<double> RealList(const dxf::Document& doc, dxf::RecordId id, int code) {
    std::vector<double> values;
    for (const std::string& v : doc.Values(id, code)) {
        // Values that do not parse are left out, so the list can be shorter than the record's.
        // SplinePoints notices that for knots by its count check.
        if (const std::optional<double> d = dxf::ParseDouble(v)) {
            values.push_back(*d);
        }
    }
    return values;
}

// These records belong to the polyline or insert before them, whose handler reads them. Drawing
// them from the block's list as well would show attributes twice.
bool IsSubEntity(std::string_view type) {
    return type == "VERTEX" || type == "SEQEND" || type == "ATTRIB";
}

double AngleOf(Point v) {
    return std::atan2(v.y, v.x) * 180.0 / kPi;
}

double Length(Point v) {
    return std::hypot(v.x, v.y);
}

// The symbols of the GDT font that feature control frames name by letter.
std::string GdtSymbol(char letter) {
    switch (letter) {
        case 'a':
            return "\xE2\x88\xA0";  // angularity
        case 'b':
            return "\xE2\x8A\xA5";  // perpendicularity
        case 'c':
            return "\xE2\x8F\xA5";  // flatness
        case 'd':
            return "\xE2\x8C\x93";  // profile of a surface
        case 'e':
            return "\xE2\x97\x8B";  // circularity
        case 'f':
            return "\xE2\x88\xA5";  // parallelism
        case 'g':
            return "\xE2\x8C\xAD";  // cylindricity
        case 'h':
            return "\xE2\x86\x97";  // circular run-out
        case 'i':
            return "\xE2\x8C\xAF";  // symmetry
        case 'j':
            return "\xE2\x8C\x96";  // position
        case 'k':
            return "\xE2\x8C\x92";  // profile of a line
        case 'l':
            return "\xE2\x93\x81";  // least material
        case 'm':
            return "\xE2\x93\x82";  // maximum material
        case 'n':
            return "\xC3\x98";  // diameter
        case 'p':
            return "\xE2\x93\x85";  // projected tolerance zone
        case 'r':
            return "\xE2\x97\x8E";  // concentricity
        case 's':
            return "\xE2\x93\x88";  // regardless of feature size
        case 't':
            return "\xE2\x8C\xB0";  // total run-out
        case 'u':
            return "\xE2\x8F\xA4";  // straightness
        default:
            // A letter without a symbol passes unchanged.
            return std::string(1, letter);
    }
}

// A frame cell's text: "{\Fgdt;j}" gives the symbol of "j", other codes are dropped.
std::string FrameCellText(const std::string& cell) {
    std::string out;
    bool gdt = false;
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell.compare(i, 6, "\\Fgdt;") == 0) {
            gdt = true;
            // Together with the loop's own step this moves past the six characters of the font
            // code.
            i += 5;
        } else if (cell[i] == '{') {
            continue;
        } else if (cell[i] == '}') {
            // The closing brace ends the symbol font, so "{\Fgdt;n}0.1{\Fgdt;m}" turns n and m
            // into symbols and leaves 0.1 as digits.
            gdt = false;
        } else if (cell[i] == '\\' && i + 1 < cell.size()) {
            const size_t end = cell.find(';', i);
            // Skips to the code's semicolon; if there is none, the rest of the cell is dropped.
            i = end == std::string::npos ? cell.size() : end;
        } else {
            out += gdt ? GdtSymbol(cell[i]) : std::string(1, cell[i]);
        }
    }
    return WithSpecialSigns(out);
}

// Gives at least one part, even for an empty text, and keeps empty parts between neighbouring
// separators. The separator must not be empty, or the search would find the same place for ever.
std::vector<std::string> Split(const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size()) {
        parts.push_back(text.substr(from, at - from));
    }
    parts.push_back(text.substr(from));
    return parts;
}

// The flattened text of MTEXT contents, rows joined by a blank.
std::string PlainText(const std::string& contents, double height) {
    std::string out;
    for (const TextRow& row : LayoutMText(contents, height)) {
        for (const TextRun& run : row.runs) {
            out += (out.empty() ? "" : " ") + run.text;
        }
    }
    return out;
}

// What a dimension other than a linear one measures, from its points: a radius or diameter
// the distance of its definition points, an ordinate the x or y of its feature from the
// origin, an angle the one group 42 gives.
double MeasuredOther(const RecordReader& r, int type) {
    constexpr int kOrdinateX = 64;
    // Type 3 is a diameter and type 4 a radius; both span the points of groups 10 and 15. Type 6
    // is an ordinate.
    if (type == 3 || type == 4) {
        return model::Distance(r.PointOr(10), r.PointOr(15));
    }
    if (type == 6) {
        const Point origin = r.PointOr(10);
        const Point feature = r.PointOr(13);
        return (r.WholeOr(70, 0) & kOrdinateX) != 0 ? std::fabs(feature.x - origin.x)
                                                    : std::fabs(feature.y - origin.y);
    }
    // For an angular dimension this is in radians; DrawDimension turns it into degrees.
    return r.RealOr(42, 0.0);
}

}  // namespace

// Two transforms are kept on purpose. toWorld may include the entity's own mirroring or be
// replaced by a handler, while placement still holds the space the entity lies in, which the
// attributes of an insert and nested blocks need.
struct EntityScene::Pen {
    EntityLook look;
    Affine toWorld;  // object coordinates to the world
    Placement placement;
};

EntityScene::EntityScene(const dxf::Document& document)
    : document_(document), styles_(document), dimStyles_(document) {}

EntityLook EntityScene::LookOf(dxf::RecordId entity, const Inherited& from) const {
    return styles_.LookOf(entity, from);
}

DimensionLook EntityScene::DimensionLookOf(dxf::RecordId dimension) const {
    return LookOfDimension(document_, dimStyles_, dimension);
}

bool EntityScene::HasDimensionBlock(dxf::RecordId dimension) const {
    const std::vector<dxf::RecordId>* block = document_.DimensionBlock(dimension);
    // An unknown block and an empty one count alike, the same test by which DrawDimension decides
    // to build the picture from the points.
    return block != nullptr && !block->empty();
}

void EntityScene::Lines(const Pen& pen, std::vector<Point> points, bool closed,
                        SceneWriter& out) const {
    // The points come by value and are moved to the world before any dashing, so the pattern's
    // lengths are measured in world units and not stretched by a block's scale.
    for (Point& p : points) {
        p = pen.toWorld.Apply(p);
    }
    const LinePattern& pattern = styles_.Pattern(pen.look.linetype);
    // A single point cannot be dashed and goes out as a stroke of one point, which is how a POINT
    // is drawn. Two points are not closed, since that would only retrace the line.
    if (pattern.Continuous() || points.size() < 2) {
        out.AddStroke(points, closed && points.size() > 2, pen.look.colour);
        return;
    }
    // Each dash is an open stroke of its own, even when the outline is closed.
    DashPolyline(points, closed, pattern, pen.look.linetypeScale,
                 [&](std::vector<Point>&& dash) { out.AddStroke(dash, false, pen.look.colour); });
}

void EntityScene::Area(const Pen& pen, std::vector<std::vector<Point>> rings,
                       SceneWriter& out) const {
    for (auto& ring : rings) {
        for (Point& p : ring) {
            p = pen.toWorld.Apply(p);
        }
    }
    // The rings go out together as one fill, so that inner rings stay part of the same area.
    out.AddFill(rings, pen.look.colour);
}

// Callers pass the vertical middle of the letters as the anchor, not the baseline, and height and
// angle in the entity's own coordinates.
void EntityScene::TextLine(const Pen& pen, Point at, double height, double angleDeg,
                           TextAlign align, const std::string& text, SceneWriter& out) const {
    const double r = angleDeg * kPi / 180.0;
    // The text's two directions are transformed instead of its angle, so rotation, mirroring and
    // uneven scales all show in the results. In a block inserted at scale 2, a height of 2.5
    // becomes 5; mirrored in x, an angle of 0 becomes 180.
    const Point along = pen.toWorld.Turn(Point{std::cos(r), std::sin(r)});
    const Point up = pen.toWorld.Turn(Point{-std::sin(r), std::cos(r)});
    Text t;
    t.anchor = pen.toWorld.Apply(at);
    t.height = height * Length(up);
    t.angleDeg = AngleOf(along);
    // Width follows the scale along the text and height the scale across it, so an insert
    // stretched in x widens its texts without raising them.
    t.width = EstimatedWidth(text, height) * Length(along);
    t.align = align;
    t.text = text;
    t.colour = pen.look.colour;
    out.AddText(std::move(t));
}

// Takes the list and a position instead of one record, because some handlers must read the records
// that follow.
void EntityScene::Draw(const std::vector<dxf::RecordId>& list, size_t index, const Placement& at,
                       SceneWriter& out) const {
    const dxf::Document& doc = document_;
    const dxf::RecordId id = list[index];
    const RecordReader r(doc, id);
    const std::string_view type = r.Type();
    Pen pen{styles_.LookOf(r, at.inherited), at.toWorld, at};
    // Leaves before any handler runs, so a hidden insert draws neither its block nor its
    // attributes.
    if (!pen.look.shown) {
        return;
    }
    // pen is for entities stored in world coordinates, ocs for those stored in their object
    // system. A handler given the wrong one would mirror entities with a downward extrusion
    // wrongly.
    Pen ocs = pen;
    ocs.toWorld = at.toWorld.After(ObjectSystem(r));
    if (type == "LINE") {
        Lines(pen, {r.PointOr(10), r.PointOr(11)}, false, out);
    } else if (type == "POINT") {
        Lines(pen, {r.PointOr(10)}, false, out);
    } else if (type == "CIRCLE") {
        // The full circle's last point already meets its first, so it is not marked closed.
        Lines(ocs, ArcPoints(r.PointOr(10), r.RealOr(40, 0.0), 0.0, 360.0), false, out);
    } else if (type == "ARC") {
        Lines(ocs,
              ArcPoints(r.PointOr(10), r.RealOr(40, 0.0), r.RealOr(50, 0.0), r.RealOr(51, 360.0)),
              false, out);
    } else if (type == "ELLIPSE") {
        const Point major = r.PointOr(11);
        const double ratio = r.RealOr(40, 1.0);
        const double side = r.RealOr(230, 1.0) < 0.0 ? -1.0 : 1.0;
        // The minor axis is the major one turned left by a right angle and shortened: (4, 0) with
        // ratio 0.5 gives (0, 2). A downward extrusion turns it the other way, which reverses the
        // sweep; the centre stays as it is because it is in world coordinates.
        const Point minor{-major.y * ratio * side, major.x * ratio * side};
        double t0 = r.RealOr(41, 0.0);
        double t1 = r.RealOr(42, 2 * kPi);
        // An end at or before the start goes round: 5.5 to 1.0 becomes 5.5 to about 7.28.
        // EllipsePoints would return nothing for a negative sweep.
        while (t1 <= t0) {
            t1 += 2 * kPi;
        }
        Lines(pen, EllipsePoints(r.PointOr(10), major, minor, t0, t1), false, out);
    } else if (type == "LWPOLYLINE") {
        DrawLwPolyline(ocs, r, out);
    } else if (type == "POLYLINE") {
        // Flag 8 marks a 3D polyline, whose vertices are in world coordinates; the others use the
        // object system.
        DrawPolyline((r.WholeOr(70, 0) & 8) != 0 ? pen : ocs, list, index, out);
    } else if (type == "SOLID" || type == "TRACE") {
        // The record stores the corners in zigzag order, so the fourth goes before the third, or
        // the shape would cross itself like a bow tie. Without group 13 the third corner is
        // repeated and a triangle results.
        const Point p3 = r.PointOr(12);
        Area(ocs, {{r.PointOr(10), r.PointOr(11), r.PointOr(13, p3), p3}}, out);
    } else if (type == "TEXT") {
        DrawText(ocs, r, out);
    } else if (type == "MTEXT") {
        DrawMText(pen, r, out);
    } else if (type == "INSERT") {
        DrawInsert(ocs, list, index, out);
    } else if (type == "DIMENSION" || type == "ARC_DIMENSION" || type == "LARGE_RADIAL_DIMENSION") {
        DrawDimension(pen, r, out);
    } else if (type == "LEADER") {
        DrawLeader(pen, r, out);
    } else if (type == "MULTILEADER" || type == "MLEADER") {
        DrawMultiLeader(pen, r, out);
    } else if (type == "HATCH") {
        DrawHatch(ocs, r, out);
    } else if (type == "SPLINE") {
        DrawSpline(pen, r, out);
    } else if (type == "RAY" || type == "XLINE") {
        // The second point only gives the direction, so it is the base plus the turned vector.
        // These lines have no end to dash towards and bypass Lines.
        const Point base = pen.toWorld.Apply(r.PointOr(10));
        const Point along = pen.toWorld.Turn(r.PointOr(11));
        out.AddEndlessLine(base, Point{base.x + along.x, base.y + along.y}, type == "XLINE",
                           pen.look.colour);
    } else if (type == "MESH") {
        DrawMesh(pen, r, out);
    } else if (type == "TOLERANCE") {
        DrawTolerance(pen, r, out);
    }
}

void EntityScene::DrawLwPolyline(const Pen& pen, const RecordReader& r, SceneWriter& out) const {
    const dxf::RecordId id = r.Id();
    const dxf::Document& doc = document_;
    std::vector<Point> vertices;
    std::vector<double> bulges;
    const size_t count = doc.GroupCount(id);
    // The groups are read in order because a bulge belongs to the vertex before it. Separate lists
    // would lose that link, as vertices with straight segments may carry no group 42.
    for (size_t i = 1; i < count; ++i) {
        const int code = doc.CodeAt(id, i);
        if (code >= kXDataStart) {
            break;
        }
        if (code == 10 && i + 1 < count && doc.CodeAt(id, i + 1) == 20) {
            const std::optional<double> x = dxf::ParseDouble(doc.RawValue(id, i));
            const std::optional<double> y = dxf::ParseDouble(doc.RawValue(id, i + 1));
            if (x && y) {
                vertices.push_back(Point{*x, *y});
                // Every vertex gets a bulge of 0 first, so the two lists stay equally long and a
                // following group 42 just overwrites the last entry.
                bulges.push_back(0.0);
            }
        } else if (code == 42 && !bulges.empty()) {
            bulges.back() = dxf::ParseDouble(doc.RawValue(id, i)).value_or(0.0);
        }
    }
    if (vertices.empty()) {
        return;
    }
    const bool closed = (r.WholeOr(70, 0) & 1) != 0;
    // AppendBulge leaves out the start of a segment, so the first vertex is put in by hand.
    std::vector<Point> points{vertices[0]};
    for (size_t i = 0; i + 1 < vertices.size(); ++i) {
        AppendBulge(vertices[i], vertices[i + 1], bulges[i], points);
    }
    if (closed && vertices.size() > 1) {
        // The last vertex's bulge shapes the closing segment. The points then end on the first
        // vertex, which is why Lines is told the outline is open; for an open polyline that bulge
        // is not used.
        AppendBulge(vertices.back(), vertices.front(), bulges.back(), points);
    }
    Lines(pen, std::move(points), false, out);
}

void EntityScene::DrawPolyline(const Pen& pen, const std::vector<dxf::RecordId>& list, size_t index,
                               SceneWriter& out) const {
    const dxf::Document& doc = document_;
    const long long flags = RecordReader(doc, list[index]).WholeOr(70, 0);
    if ((flags & kPolyfaceMesh) != 0) {
        DrawPolyface(pen, list, index, out);
        return;
    }
    if ((flags & kPolygonMesh) != 0) {
        return;  // a surface's grid: no outline in plan
    }
    std::vector<Point> vertices;
    std::vector<double> bulges;
    // The vertices are separate records after the polyline, and the first record of another type
    // ends them.
    for (size_t i = index + 1; i < list.size() && TypeOf(doc, list[i]) == "VERTEX"; ++i) {
        if ((RecordReader(doc, list[i]).WholeOr(70, 0) & 16) != 0) {
            continue;  // a spline's frame point, not on the curve
        }
        vertices.push_back(RecordReader(doc, list[i]).PointOr(10));
        bulges.push_back(RecordReader(doc, list[i]).RealOr(42, 0.0));
    }
    if (vertices.empty()) {
        return;
    }
    // Built as for LWPOLYLINE: the first vertex by hand, then each segment by its start vertex's
    // bulge, with the closing one only under flag 1.
    std::vector<Point> points{vertices[0]};
    for (size_t i = 0; i + 1 < vertices.size(); ++i) {
        AppendBulge(vertices[i], vertices[i + 1], bulges[i], points);
    }
    if ((flags & 1) != 0 && vertices.size() > 1) {
        AppendBulge(vertices.back(), vertices.front(), bulges.back(), points);
    }
    Lines(pen, std::move(points), false, out);
}

// A polyface mesh's VERTEX records are its points (flags 64 and 128) and its faces (flag 128
// alone, groups 71 to 74 the points' numbers from 1; a negative number hides the edge that
// starts there).
void EntityScene::DrawPolyface(const Pen& pen, const std::vector<dxf::RecordId>& list, size_t index,
                               SceneWriter& out) const {
    const dxf::Document& doc = document_;
    std::vector<Point> points;
    std::vector<std::array<long long, 4>> faces;
    for (size_t i = index + 1; i < list.size() && TypeOf(doc, list[i]) == "VERTEX"; ++i) {
        const RecordReader v(doc, list[i]);
        const long long flags = v.WholeOr(70, 0);
        // Tested before 128 because a point carries both flags, 192 in all, and would otherwise be
        // taken for a face.
        if ((flags & 64) != 0) {
            points.push_back(v.PointOr(10));
        } else if ((flags & 128) != 0) {
            faces.push_back(
                {v.WholeOr(71, 0), v.WholeOr(72, 0), v.WholeOr(73, 0), v.WholeOr(74, 0)});
        }
    }
    // Takes a signed number counted from 1. The sign is ignored here, since it concerns the edge
    // and not the point; 0 and numbers past the end give null.
    auto at = [&](long long n) -> const Point* {
        const long long k = std::llabs(n);
        return k >= 1 && k <= static_cast<long long>(points.size())
                   ? &points[static_cast<size_t>(k - 1)]
                   : nullptr;
    };
    for (const auto& face : faces) {
        // A fourth number of 0 means a triangle.
        const size_t corners = face[3] != 0 ? 4 : 3;
        for (size_t c = 0; c < corners; ++c) {
            const long long from = face[c];
            const Point* a = at(from);
            const Point* b = at(face[(c + 1) % corners]);
            // The face 1, -2, 3, 0 draws the edges 1 to 2 and 3 to 1 and hides 2 to 3. An edge
            // with an unknown end is left out, while the face's other edges remain.
            if (from > 0 && a != nullptr && b != nullptr) {
                Lines(pen, {*a, *b}, false, out);
            }
        }
    }
}

// A MESH lists its vertices (a count in 92, then 10/20/30 each) and its faces (a count of
// numbers in 93, then groups 90: for each face its corner count and the corners' numbers from 0).
void EntityScene::DrawMesh(const Pen& pen, const RecordReader& r, SceneWriter& out) const {
    const std::vector<dxf::Group> groups = document_.Groups(r.Id());
    auto real = [&](size_t at) { return dxf::ParseDouble(groups[at].value).value_or(0.0); };
    // The -1 for an unreadable number works in both uses: as a count it reads nothing, and as a
    // corner it is out of range and drops the face.
    auto whole = [&](size_t at) { return dxf::ParseInteger(groups[at].value).value_or(-1); };
    // Returns the number of groups when the code does not turn up before the extended data, so
    // callers test against the size.
    auto seek = [&](size_t at, int code) {
        while (at < groups.size() && groups[at].code != code && groups[at].code < 1000) {
            ++at;
        }
        return at < groups.size() && groups[at].code == code ? at : groups.size();
    };
    std::vector<Point> vertices;
    size_t i = seek(1, 92);
    if (i < groups.size()) {
        const long long count = whole(i++);
        // The stated count is only an upper limit; the run of matching groups also ends the list,
        // so a count that is too high does no harm.
        while (i + 1 < groups.size() && groups[i].code == 10 && groups[i + 1].code == 20 &&
               static_cast<long long>(vertices.size()) < count) {
            vertices.push_back(Point{real(i), real(i + 1)});
            // The z is optional: three groups are passed with it, two without.
            i += i + 2 < groups.size() && groups[i + 2].code == 30 ? 3 : 2;
        }
    }
    std::vector<long long> faces;
    i = seek(i, 93);
    if (i < groups.size()) {
        const long long count = whole(i++);
        while (i < groups.size() && groups[i].code == 90 &&
               static_cast<long long>(faces.size()) < count) {
            faces.push_back(whole(i++));
        }
    }
    for (size_t f = 0; f < faces.size();) {
        const long long corners = faces[f];
        // The rest of the list includes the corner count itself, so 4 0 1 2 stops here: 4 corners
        // are promised and only 3 follow. Where the next face would begin is then unknown, so the
        // walk ends.
        if (corners < 2 || static_cast<size_t>(corners) >= faces.size() - f) {
            break;  // a face list that breaks off
        }
        std::vector<Point> ring;
        for (size_t c = 1; c <= static_cast<size_t>(corners); ++c) {
            const long long v = faces[f + c];
            // One bad corner drops this face alone, since the step to the next one depends only on
            // the corner count.
            if (v < 0 || v >= static_cast<long long>(vertices.size())) {
                ring.clear();
                break;
            }
            ring.push_back(vertices[static_cast<size_t>(v)]);
        }
        if (ring.size() > 1) {
            Lines(pen, std::move(ring), true, out);
        }
        f += static_cast<size_t>(corners) + 1;
    }
}

void EntityScene::DrawText(const Pen& pen, const RecordReader& r, SceneWriter& out) const {
    if (r.Type() == "ATTRIB" && (r.WholeOr(70, 0) & 1) != 0) {
        return;  // an invisible attribute
    }
    const double h = std::fabs(r.RealOr(40, model::kDefaultTextHeight));
    double angle = r.RealOr(50, 0.0);
    const long long horizontal = r.WholeOr(72, 0);
    // ATTRIB keeps its vertical alignment in 74, TEXT in 73.
    const long long vertical = r.WholeOr(r.Type() == "ATTRIB" ? 74 : 73, 0);
    const Point first = r.PointOr(10);
    // Without a second point the first stands in, so aligned texts still have a place.
    const Point second = r.PointOr(11, first);
    Point at = first;
    TextAlign align = TextAlign::kLeft;
    // TextLine anchors at the middle of the letters while the record's point is usually on the
    // baseline; this is the distance between the two, measured upwards from the text.
    double lift = h / 2;                       // from the baseline up to the middle of the capitals
    if (horizontal == 3 || horizontal == 5) {  // aligned or fitted between the two points
        at = Point{(first.x + second.x) / 2, (first.y + second.y) / 2};
        align = TextAlign::kCentre;
        // Two equal points give no direction, so the angle of group 50 stays.
        if (!(first == second)) {
            angle = AngleOf(Point{second.x - first.x, second.y - first.y});
        }
    } else if (horizontal == 4) {  // middle
        at = second;
        align = TextAlign::kCentre;
        lift = 0.0;
    } else if (horizontal != 0 || vertical != 0) {
        // As soon as either alignment is set, the second point is the one that counts.
        at = second;
        align = horizontal == 1   ? TextAlign::kCentre
                : horizontal == 2 ? TextAlign::kRight
                                  : TextAlign::kLeft;
        // Vertical 2 is the middle, 3 the top, 1 the bottom below the descenders and so a little
        // more lift than from the baseline. For a height of 10 the lifts are 0, -5, 7, and 5 for
        // the baseline.
        lift = vertical == 2 ? 0.0 : vertical == 3 ? -h / 2 : vertical == 1 ? h * 0.7 : h / 2;
    }
    const double rad = angle * kPi / 180.0;
    // The lift follows the text's own upward direction: at 90 degrees it moves the anchor towards
    // smaller x.
    const Point anchor{at.x - std::sin(rad) * lift, at.y + std::cos(rad) * lift};
    TextLine(pen, anchor, h, angle, align, WithSpecialSigns(r.Text(1)), out);
}

void EntityScene::DrawMText(const Pen& pen, const RecordReader& r, SceneWriter& out) const {
    const dxf::RecordId id = r.Id();
    const dxf::Document& doc = document_;
    const double h = std::fabs(r.RealOr(40, model::kDefaultTextHeight));
    // Groups after "101 Embedded Object" describe the text once more, for other programs.
    const size_t own = doc.Find(id, 101).value_or(doc.GroupCount(id));
    const std::optional<size_t> rotation = doc.Find(id, 50);
    const std::optional<size_t> direction = doc.Find(id, 11);
    double angle = 0.0;
    // A rotation wins over a direction vector. One found at or after the embedded object is not
    // the text's own and is passed over.
    if (rotation && *rotation < own) {
        angle = r.RealOr(50, 0.0);
    } else if (direction && *direction < own) {
        if (const std::optional<dxf::Point3> dir = doc.Point(id, 11)) {
            angle = AngleOf(Point{dir->x, dir->y});
        }
    }
    std::string contents;
    // Long contents are split: the pieces in group 3 come first and group 1 holds the end, so the
    // order matters.
    for (const std::string& chunk : doc.Values(id, 3)) {
        contents += chunk;
    }
    contents += r.Text(1);
    const std::vector<TextRow> rows = LayoutMText(contents, h);
    const double pitch = kRowPitch * h * r.RealOr(44, 1.0);
    // From the top of the first row to the bottom of the last. With height 3 and factor 1 the
    // pitch is 5, so three rows take 3 + 2 * 5 = 13.
    const double block = h + pitch * static_cast<double>(rows.size() - 1);
    const long long attach = std::clamp<long long>(r.WholeOr(71, 1), 1, 9);
    // The nine attachment points count along rows of three from the top left: 6 gives column 2 and
    // row 1, the right side at half height.
    const long long column = (attach - 1) % 3;
    const long long row = (attach - 1) / 3;
    // The block's top edge relative to the insertion point, with y upwards: 0 when attached at the
    // top, the full height when attached at the bottom.
    const double top = row == 0 ? 0.0 : row == 1 ? block / 2 : block;
    const Point insert = r.PointOr(10);
    const double rad = angle * kPi / 180.0;
    const double dx = std::cos(rad);
    const double dy = std::sin(rad);
    for (size_t i = 0; i < rows.size(); ++i) {
        const double middle = top - h / 2 - pitch * static_cast<double>(i);
        // Each row is aligned by its own width, so centred rows of different length share one
        // middle.
        const double left = column == 0 ? 0.0 : column == 1 ? -rows[i].width / 2 : -rows[i].width;
        for (const TextRun& run : rows[i].runs) {
            const double x = left + run.x;
            const double y = middle + run.y;
            // The offsets are turned about the insertion point. Runs are placed left-aligned
            // because the column's alignment is already in x.
            TextLine(pen, Point{insert.x + dx * x - dy * y, insert.y + dy * x + dx * y}, run.height,
                     angle, TextAlign::kLeft, run.text, out);
        }
    }
}

void EntityScene::DrawBlock(const std::string& name, const Affine& toWorld, const Pen& pen,
                            bool useBase, SceneWriter& out) const {
    const std::vector<dxf::RecordId>* entities = document_.BlockEntities(name);
    // An unknown name draws nothing. The depth check is what ends a block that inserts itself,
    // directly or through others.
    if (entities == nullptr || pen.placement.depth >= kDeepestBlock) {
        return;
    }
    Placement inner;
    inner.toWorld = toWorld;
    if (useBase) {
        if (const std::optional<dxf::RecordId> head = document_.BlockHead(name)) {
            const Point base = RecordReader(document_, *head).PointOr(10);
            // Moves the block's base point to the origin before the other steps, so that it lands
            // on the insertion point. Dimension blocks skip this, as their contents are already in
            // place.
            inner.toWorld = toWorld.After(Affine::Translation(-base.x, -base.y));
        }
    }
    // What the contents can take over from the entity that shows them: the look already worked out
    // for it, so it carries on through nested blocks.
    inner.inherited = Inherited{pen.look.colour, pen.look.linetype, pen.look.layer};
    inner.depth = pen.placement.depth + 1;
    for (size_t i = 0; i < entities->size(); ++i) {
        const std::string_view type = TypeOf(document_, (*entities)[i]);
        // An ATTDEF is just the template of an attribute; the values to show come as ATTRIB
        // records after the insert.
        if (!IsSubEntity(type) && type != "ATTDEF") {
            Draw(*entities, i, inner, out);
        }
    }
}

void EntityScene::DrawInsert(const Pen& pen, const std::vector<dxf::RecordId>& list, size_t index,
                             SceneWriter& out) const {
    const dxf::Document& doc = document_;
    const RecordReader r(doc, list[index]);
    const std::string name = r.Text(2);
    const Point at = r.PointOr(10);
    const double sx = r.RealOr(41, 1.0);
    const double sy = r.RealOr(42, 1.0);
    // Missing, zero or negative counts mean a single row or column.
    const long long columns = std::clamp<long long>(r.WholeOr(70, 1), 1, 1000);
    const long long rows = std::clamp<long long>(r.WholeOr(71, 1), 1, 1000);
    const double columnStep = r.RealOr(44, 0.0);
    const double rowStep = r.RealOr(45, 0.0);
    // Read from the inside out: a cell is scaled first, then shifted in the grid, rotated, and
    // last moved to the insertion point. The steps between cells are therefore rotated but not
    // scaled.
    const Affine placed = pen.toWorld.After(Affine::Translation(at.x, at.y))
                              .After(Affine::Rotation(r.RealOr(50, 0.0)));
    // The second condition limits the whole grid: 1000 by 1000 stops after 10 rows, at 10000
    // cells.
    for (long long r = 0; r < rows && r * columns < 10000; ++r) {
        for (long long c = 0; c < columns; ++c) {
            const Affine cell = placed.After(Affine::Translation(columnStep * c, rowStep * r))
                                    .After(Affine::Scaling(sx, sy));
            DrawBlock(name, cell, pen, true, out);
        }
    }
    // Its attributes follow it, placed in the space the insert lies in.
    Pen outer = pen;
    outer.toWorld = pen.placement.toWorld;
    for (size_t i = index + 1; i < list.size() && TypeOf(doc, list[i]) == "ATTRIB"; ++i) {
        Pen attribute{styles_.LookOf(list[i], pen.placement.inherited), pen.placement.toWorld,
                      pen.placement};
        // Starts again from the placement because the pen already holds the insert's own
        // mirroring. Each attribute adds the mirroring of its own extrusion, and using the pen
        // would apply both.
        attribute.toWorld = pen.placement.toWorld.After(ObjectSystem(RecordReader(doc, list[i])));
        if (attribute.look.shown) {
            DrawText(attribute, RecordReader(doc, list[i]), out);
        }
    }
}

void EntityScene::DrawDimension(const Pen& pen, const RecordReader& r, SceneWriter& out) const {
    const dxf::RecordId id = r.Id();
    const std::string block = r.Text(2);
    const std::vector<dxf::RecordId>* entities = document_.BlockEntities(block);
    // A block with contents is the finished picture of the dimension and wins over anything
    // computed from the points.
    if (entities != nullptr && !entities->empty()) {
        DrawBlock(block, pen.toWorld, pen, false, out);
        return;
    }
    const DimensionLook look = DimensionLookOf(id);
    // The low four bits are the kind of dimension; the higher ones are flags, such as 64 for an x
    // ordinate.
    const int type = static_cast<int>(r.WholeOr(70, 0) & 0x0F);
    const std::string written = r.Text(1);
    auto shown = [&](double measured) {
        const std::string value = MeasurementText(measured, look);
        // A single blank is the way to show no text, and an empty text means the plain
        // measurement. With "<> H7" a value of 20.0000 gives "20.0000 H7".
        if (written == " ") {
            return std::string();
        }
        if (written.empty()) {
            return value;
        }
        std::string text = written;
        const size_t at = text.find("<>");
        if (at != std::string::npos) {
            text.replace(at, 2, value);
        }
        return PlainText(text, look.textHeight);
    };
    if (type == 0 || type == 1) {
        model::LinearDimensionGeometry dim;
        dim.extensionOrigin1 = r.PointOr(13);
        dim.extensionOrigin2 = r.PointOr(14);
        dim.dimensionLinePoint = r.PointOr(10);
        dim.textPoint = r.PointOr(11);
        dim.aligned = type == 1;
        dim.rotationDeg = r.RealOr(50, 0.0);
        DimensionTextParts parts;
        // Measured before the points are moved to the world, so a dimension in a scaled block
        // still shows its own length.
        parts.main = shown(model::MeasuredLength(dim));
        const Affine toWorld = pen.toWorld;
        // DrawLinearDimension gets no pen, so it has to receive points that are already in the
        // world.
        for (Point* p : {&dim.extensionOrigin1, &dim.extensionOrigin2, &dim.dimensionLinePoint,
                         &dim.textPoint}) {
            *p = toWorld.Apply(*p);
        }
        DrawLinearDimension(dim, parts, look, pen.look.colour, out);
        return;
    }
    // Radial, diameter and ordinate dimensions without a block: their leader and their text.
    const Point text = r.PointOr(11);
    const double measured = MeasuredOther(r, type);
    if (type == 3 || type == 4) {
        Lines(pen, {r.PointOr(15), r.PointOr(10)}, false, out);
    } else if (type == 6) {
        Lines(pen, {r.PointOr(13), r.PointOr(14)}, false, out);
    }
    const std::string prefix = type == 3 ? "\xC3\x98" : type == 4 ? "R" : "";
    std::string label = shown(measured);
    if (type == 2 || type == 5) {
        // Uses the default look, so the style's length factor and rounding do not touch an angle:
        // half of pi becomes 90.0000 and a degree sign.
        label = FormatValue(measured * 180.0 / kPi, DimensionLook{}) + "\xC2\xB0";
    }
    TextLine(pen, text, look.textHeight, 0.0, TextAlign::kCentre, prefix + label, out);
}

void EntityScene::DrawLeader(const Pen& pen, const RecordReader& r, SceneWriter& out) const {
    const dxf::RecordId id = r.Id();
    const std::vector<Point> vertices = PointList(document_, id, 10);
    if (vertices.empty()) {
        return;
    }
    Lines(pen, vertices, false, out);
    const double size = DimensionLookOf(id).arrowSize;
    // Group 71 of 0 turns the arrowhead off, and a missing one leaves it on. A single vertex has
    // no direction for it.
    if (r.WholeOr(71, 1) == 0 || vertices.size() < 2 || !(size > 0.0)) {
        return;
    }
    Arrow(pen, vertices[0], vertices[1], size, out);
}

// A filled arrowhead of `size` at `tip`, pointing away from `toward` (object coordinates).
void EntityScene::Arrow(const Pen& pen, Point tip, Point toward, double size,
                        SceneWriter& out) const {
    // Both points go to the world first, so the size is applied in world units.
    tip = pen.toWorld.Apply(tip);
    const Point next = pen.toWorld.Apply(toward);
    const double length = model::Distance(tip, next);
    if (!(length > 0.0) || !(size > 0.0)) {
        return;
    }
    const double ux = (next.x - tip.x) / length;
    const double uy = (next.y - tip.y) / length;
    // Never longer than the segment it sits on: a size of 2.5 on a segment of length 1 gives 1,
    // with the width shrinking along.
    const double s = std::min(size, length);
    const double half = s * kArrowHalfWidth;
    // Written straight to the scene because the corners are already in the world; Area would
    // transform them again.
    out.AddFill({{tip, Point{tip.x + ux * s - uy * half, tip.y + uy * s + ux * half},
                  Point{tip.x + ux * s + uy * half, tip.y + uy * s - ux * half}}},
                pen.look.colour);
}

// A MULTILEADER keeps what it shows in its context data: each leader ("302 LEADER{") with its
// last point (10), dogleg direction (11) and length (40), and its lines ("304 LEADER_LINE{")
// of vertices (10); the text (304), its location (12) and height (41), the arrow size (140).
void EntityScene::DrawMultiLeader(const Pen& pen, const RecordReader& r, SceneWriter& out) const {
    const std::vector<dxf::Group> groups = document_.Groups(r.Id());
    auto real = [&](size_t i) { return dxf::ParseDouble(groups[i].value).value_or(0.0); };
    auto point = [&](size_t i) {
        return i + 1 < groups.size() ? Point{real(i), real(i + 1)} : Point{};
    };
    double textHeight = 0.0;
    double arrowSize = 0.0;
    std::string text;
    Point textAt;
    bool hasText = false;
    // The state decides what a code means, as the same ones return in each part: 10 is a vertex
    // inside a line but the last point inside a leader.
    enum { kContext, kLeader, kLine } in = kContext;
    Point last, dogleg;
    double doglegLength = 0.0;
    std::vector<Point> line;
    for (size_t i = 1; i < groups.size() && groups[i].code < 1000; ++i) {
        const int code = groups[i].code;
        const std::string_view value = dxf::TrimBlanks(groups[i].value);
        if (code == 302 && value == "LEADER{") {
            in = kLeader;
            doglegLength = 0.0;
        } else if (code == 304 && value == "LEADER_LINE{") {
            in = kLine;
            line.clear();
        } else if (code == 305 && in == kLine) {
            // The leader's last point is common to its lines and is not among their vertices, so
            // it is added when a line closes. The arrowhead sits on the first vertex, at the far
            // end from the text.
            line.push_back(last);
            Lines(pen, line, false, out);
            if (line.size() > 1) {
                Arrow(pen, line[0], line[1], arrowSize, out);
            }
            in = kLeader;
        } else if (code == 303 && in == kLeader) {
            // Drawn from the last point towards the text: from (10, 5) with direction (1, 0) and
            // length 2 it ends at (12, 5). The length is reset for each leader, so one without a
            // dogleg does not take over the previous one's.
            if (doglegLength > 0.0) {
                Lines(pen,
                      {last,
                       Point{last.x + dogleg.x * doglegLength, last.y + dogleg.y * doglegLength}},
                      false, out);
            }
            in = kContext;
        } else if (in == kLine && code == 10) {
            line.push_back(point(i));
        } else if (in == kLeader && code == 10) {
            last = point(i);
        } else if (in == kLeader && code == 11) {
            dogleg = point(i);
        } else if (in == kLeader && code == 40) {
            // Group 40 counts only inside a leader; elsewhere it is passed over.
            doglegLength = real(i);
        } else if (in == kContext && code == 304 && !hasText) {
            // The first 304 outside a leader is the text. The opening of a line shares that code
            // and is told apart further up.
            text = groups[i].value;
            hasText = true;
        } else if (in == kContext && code == 12) {
            textAt = point(i);
        } else if (in == kContext && code == 41 && textHeight == 0.0) {
            textHeight = real(i);
        } else if (in == kContext && code == 140 && arrowSize == 0.0) {
            arrowSize = real(i);
        } else if (code == 301) {
            // Later groups reuse these codes for other things and must not be read as context.
            break;  // the end of the context data
        }
    }
    // Leaders and arrowheads are already drawn at this point; only the text is given up.
    if (!hasText || !(textHeight > 0.0)) {
        return;
    }
    const std::vector<TextRow> rows = LayoutMText(text, textHeight);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The text's location is its top left. With height 3 the middle of the first row is 1.5
        // below it and that of the second 6.5.
        const double middle = -textHeight / 2 - kRowPitch * textHeight * static_cast<double>(i);
        for (const TextRun& run : rows[i].runs) {
            TextLine(pen, Point{textAt.x + run.x, textAt.y + middle + run.y}, run.height, 0.0,
                     TextAlign::kLeft, run.text, out);
        }
    }
}

void EntityScene::DrawHatch(const Pen& pen, const RecordReader& r, SceneWriter& out) const {
    const dxf::RecordId id = r.Id();
    const Hatch hatch = ReadHatch(document_.Groups(id));
    if (hatch.solid) {
        Area(pen, hatch.rings, out);
        return;
    }
    Pen plain = pen;
    // The pieces are the pattern itself, so the entity's own linetype must not break them up
    // further.
    plain.look.linetype = "CONTINUOUS";
    PatternPieces(hatch, [&](Point a, Point b) { Lines(plain, {a, b}, false, out); });
}

void EntityScene::DrawSpline(const Pen& pen, const RecordReader& r, SceneWriter& out) const {
    const dxf::RecordId id = r.Id();
    const dxf::Document& doc = document_;
    const std::vector<Point> control = PointList(doc, id, 10);
    // PointList drops control points that do not parse, and the knot count then no longer fits, so
    // such a spline takes the way below.
    std::vector<Point> points = SplinePoints(static_cast<int>(r.WholeOr(71, 3)),
                                             RealList(doc, id, 40), control, RealList(doc, id, 41));
    if (points.empty()) {
        const std::vector<Point> fit = PointList(doc, id, 11);
        // Without a usable curve, the fit points are joined by straight lines since the curve
        // passes through them; the control points are the last resort.
        points = fit.empty() ? control : fit;
    }
    Lines(pen, std::move(points), false, out);
}

void EntityScene::DrawTolerance(const Pen& pen, const RecordReader& r, SceneWriter& out) const {
    const dxf::RecordId id = r.Id();
    const double h = DimensionLookOf(id).textHeight;
    const Point dir = r.PointOr(11, Point{1.0, 0.0});
    const double angle = AngleOf(dir);
    const double rad = angle * kPi / 180.0;
    const double dx = std::cos(rad);
    const double dy = std::sin(rad);
    // Takes x along the frame and y upwards from the insertion point and turns them by the frame's
    // direction, so the code below can lay out cells as if the frame were level.
    auto at = [&](double x, double y) {
        const Point o = r.PointOr(10);
        return Point{o.x + dx * x - dy * y, o.y + dy * x + dx * y};
    };
    const double rowHeight = kFrameHeight * h;
    const std::vector<std::string> rows = Split(r.Text(1), "^J");
    for (size_t i = 0; i < rows.size(); ++i) {
        // The insertion point is at half height on the left side of the first row. With a text
        // height of 2.5 a row is 5 high, so the tops are at 2.5, -2.5 and so on downwards.
        const double top = -rowHeight * static_cast<double>(i) + rowHeight / 2;
        double x = 0.0;
        for (const std::string& raw : Split(rows[i], "%%v")) {
            const std::string cell = FrameCellText(raw);
            // Separators at the end or next to each other leave empty parts, which get no box. A
            // part that holds nothing but codes still gets an empty one.
            if (cell.empty() && raw.empty()) {
                continue;
            }
            const double width = EstimatedWidth(cell, h) + 2 * kFrameGap * h;
            // The four corners do not return to the start, so the outline is passed as closed.
            Lines(pen,
                  {at(x, top), at(x + width, top), at(x + width, top - rowHeight),
                   at(x, top - rowHeight)},
                  true, out);
            TextLine(pen, at(x + width / 2, top - rowHeight / 2), h, angle, TextAlign::kCentre,
                     cell, out);
            // The next cell begins where this one ends, so neighbours share a side.
            x += width;
        }
    }
}

}  // namespace nimbor::render
