/*
 * Generates a DXF drawing as text, has a headless host open it from a scratch file, adds every
 * dimension to a calculation and saves the calculation and the drawing. The links must be added
 * before the drawing is saved, so that the saved file carries their tags.
 */
#include "bench/cli/chain_archive.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "bench/nimbor_app/generated_chain_drawing.h"
#include "cli/headless_host.h"
#include "engine/chain_calc.h"
#include "files/calc_file_io.h"
#include "host/add_link.h"
#include "host/link_tags.h"
#include "nimbor/model/drawing.h"

namespace dimchain::bench {

std::string ChainDrawingText(int links, int fillers) {
    std::string text = nimbor::app::bench::ChainDrawing(links);
    std::string lines;
    char buffer[160];
    for (int i = 0; i < fillers; ++i) {
        // Short lines on a grid below the chain, clear of every dimension.
        const double x = (i % 500) * 4.0;
        // The integer division picks the row, 500 lines to each: i = 1203 gives x = 812 and y =
        // -108.
        const double y = -100.0 - (i / 500) * 4.0;
        std::snprintf(buffer, sizeof buffer,
                      "  0\nLINE\n  5\n%X\n  8\n0\n 10\n%.1f\n 20\n%.1f\n 11\n%.1f\n 21\n%.1f\n",
                      0x100000 + i, x, y, x + 3.0, y);
        lines += buffer;
    }
    // The last ENDSEC is taken as the end of the entities. If the marker were absent, insert would
    // throw std::out_of_range.
    text.insert(text.rfind("  0\nENDSEC\n"), lines);
    // Tags are XDATA of an application the drawing must register in its APPID table.
    const std::string tables =
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nAPPID\n  5\n9\n100\nAcDbSymbolTable\n"
        " 70\n1\n  0\nAPPID\n  5\n12\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n"
        "  2\nACAD\n 70\n0\n  0\nENDTAB\n  0\nENDSEC\n";
    text.insert(text.find("  0\nSECTION\n  2\nENTITIES\n"), tables);
    return text;
}

bool WriteTaggedChain(const std::string& drawingPath, const std::string& calcPath, int links,
                      int fillers, std::string& error) {
    const std::string untagged = drawingPath + ".untagged.dxf";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // host opens it.
    std::ofstream(untagged, std::ios::binary) << ChainDrawingText(links, fillers);
    cli::HeadlessHost host;
    SetTagLibraryPath(std::string(DIMCHAIN_RUNTIME_DIR) + "/" + kTagLibraryFileName);
    const bool opened = host.OpenDrawing(untagged, error);
    std::remove(untagged.c_str());
    if (!opened) {
        return false;
    }
    CChainCalc calc;
    const double overall = nimbor::app::bench::kChainStep * links;
    for (const auto& object : host.ActiveDrawing()->Objects()) {
        if (const auto* dim = DimensionIf(object.geometry)) {
            std::string key;
            const double length = std::fabs(dim->extensionOrigin2.x - dim->extensionOrigin1.x);
            // For 50 links of 10 mm the limit is 499: a dimension of 10 is an ordinary link, the
            // overall one of 500 closes the chain.
            const int closing = length > overall - 1.0 ? 1 : 0;
            AddLinkFromObject(calc, nullptr, object.ref, key, closing, 0);
        }
    }
    // The drawing is written only once the calculation has been saved.
    return SaveToFile(calc, calcPath) && host.SaveDrawing(drawingPath, error);
}

}  // namespace dimchain::bench
