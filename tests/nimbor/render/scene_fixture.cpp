/*
 * Turns lists of DXF fragments into a complete drawing, draws it and measures the result. DxfText
 * joins the fragments, Parse reads that text, SceneOf draws the document, and StrokePoints and
 * InkLength read the scene. Fragments are joined unchecked, so each must end with a newline.
 */
#include "scene_fixture.h"

#include <gtest/gtest.h>

namespace nimbor::render::testing {
namespace {

// Group 70 carries the number of entries; an empty list still gives a valid, empty table.
std::string Table(const std::string& name, const std::vector<std::string>& entries) {
    std::string out = "0\nTABLE\n2\n" + name + "\n70\n" + std::to_string(entries.size()) + "\n";
    for (const std::string& e : entries) {
        out += e;
    }
    return out + "0\nENDTAB\n";
}

}  // namespace

std::string DxfText(const DxfParts& parts) {
    std::string out = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n" + parts.header +
                      "0\nENDSEC\n0\nSECTION\n2\nTABLES\n" + Table("LTYPE", parts.linetypes) +
                      Table("LAYER", parts.layers) + Table("DIMSTYLE", parts.dimstyles) +
                      "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n";
    for (const std::string& b : parts.blocks) {
        out += b;
    }
    out += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (const std::string& e : parts.entities) {
        out += e;
    }
    return out + "0\nENDSEC\n0\nEOF\n";
}

std::unique_ptr<dxf::Document> Parse(const DxfParts& parts) {
    std::string error;
    std::unique_ptr<dxf::Document> doc = dxf::Document::Parse(DxfText(parts), &error, "test");
    EXPECT_NE(doc, nullptr) << error;
    return doc;
}

Scene SceneOf(const dxf::Document& document) {
    Scene scene;
    SceneWriter out(scene);
    const EntityScene entities(document);
    const std::vector<dxf::RecordId>& list = document.Entities();
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string type = document.Type(list[i]);
        // These belong to the POLYLINE or INSERT before them. Draw gets the whole list and an
        // index, so the owner can read on to them.
        if (type == "VERTEX" || type == "SEQEND" || type == "ATTRIB") {
            continue;
        }
        out.BeginObject(static_cast<int>(i));
        entities.Draw(list, i, Placement{}, out);
    }
    return scene;
}

std::vector<std::vector<Point>> StrokePoints(const Scene& scene) {
    std::vector<std::vector<Point>> strokes;
    for (const Stroke& s : scene.strokes) {
        strokes.emplace_back(scene.points.begin() + s.first,
                             scene.points.begin() + s.first + s.count);
    }
    return strokes;
}

// A closed stroke's last side is not in its points and is not counted: a unit square of four
// points gives 3, not 4.
double InkLength(const Scene& scene) {
    double total = 0.0;
    for (const auto& stroke : StrokePoints(scene)) {
        for (size_t i = 1; i < stroke.size(); ++i) {
            total += model::Distance(stroke[i - 1], stroke[i]);
        }
    }
    return total;
}

}  // namespace nimbor::render::testing
