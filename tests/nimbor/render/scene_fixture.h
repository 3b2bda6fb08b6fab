// Small DXF drawings for scene tests, and ways to look into a scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "nimbor/dxf/dxf_document.h"
#include "nimbor/render/entity_scene.h"
#include "nimbor/render/scene.h"

namespace nimbor::render::testing {

// A drawing of these tables (LTYPE and LAYER entries, DIMSTYLE entries), blocks and entities,
// each given as its DXF group lines ("0\nLINE\n8\n0\n...").
struct DxfParts {
    std::string header;  // "9\n$LTSCALE\n40\n2.0\n"...
    std::vector<std::string> linetypes;
    std::vector<std::string> layers;
    std::vector<std::string> dimstyles;
    std::vector<std::string> blocks;  // each from "0\nBLOCK" to "0\nENDBLK"
    std::vector<std::string> entities;
};

std::string DxfText(const DxfParts& parts);
std::unique_ptr<dxf::Document> Parse(const DxfParts& parts);

// Every entity of the ENTITIES section drawn into one scene, one scene object each.
Scene SceneOf(const dxf::Document& document);

// The strokes' points, each stroke as its own list.
std::vector<std::vector<Point>> StrokePoints(const Scene& scene);

// Sum of the lengths of every stroke.
double InkLength(const Scene& scene);

}  // namespace nimbor::render::testing
