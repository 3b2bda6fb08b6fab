// A large R2000 drawing for the canvas benchmarks that draws like a real one: LINEs, a third
// of them on a dashed centre-line layer, INSERTs of a block (a circle and two lines, scaled and
// turned), and rotated linear DIMENSIONs, each with its own rendered block (dimension and
// extension lines, two arrowheads and the MTEXT of its number), as CAD programs write them.
#pragma once

#include <cstdio>
#include <string>

namespace nimbor::app::bench {

// Builds the whole DXF text in memory, with nothing random in it, so equal counts give equal
// drawings. `entityCount` must not be negative: cast to size_t it would turn into a huge
// reservation. The order of the sections matters to the two loops, which must agree on which
// positions are dimensions.
inline std::string SceneDrawing(int entityCount) {
    std::string out;
    out.reserve(static_cast<size_t>(entityCount) * 900);
    char buffer[2048];
    // Entities on AXES name no linetype of their own, so they get their dashes from the layer's
    // CENTER, whose pattern 1.25 + 0.25 + 0.25 + 0.25 adds up to the declared 2.0. The style's
    // text height 2.5 and two decimals match the "8.00" that the dimension blocks carry.
    out +=
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\nFFFFFF\n"
        "  9\n$LTSCALE\n 40\n1.0\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nTABLES\n"
        "  0\nTABLE\n  2\nLTYPE\n 70\n1\n  0\nLTYPE\n  2\nCENTER\n 70\n0\n 73\n4\n 40\n2.0\n"
        " 49\n1.25\n 74\n0\n 49\n-0.25\n 74\n0\n 49\n0.25\n 74\n0\n 49\n-0.25\n 74\n0\n"
        "  0\nENDTAB\n"
        "  0\nTABLE\n  2\nLAYER\n 70\n2\n  0\nLAYER\n  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n"
        "  0\nLAYER\n  2\nAXES\n 70\n0\n 62\n1\n  6\nCENTER\n  0\nENDTAB\n"
        "  0\nTABLE\n  2\nDIMSTYLE\n 70\n1\n  0\nDIMSTYLE\n105\n20\n  2\nStandard\n 70\n0\n"
        "140\n2.5\n 41\n2.5\n271\n2\n  0\nENDTAB\n"
        "  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n"
        "  0\nBLOCK\n  8\n0\n  2\nBOLT\n 70\n0\n 10\n0.0\n 20\n0.0\n"
        "  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 40\n1.5\n"
        "  0\nLINE\n  8\nAXES\n 10\n-2.0\n 20\n0.0\n 11\n2.0\n 21\n0.0\n"
        "  0\nLINE\n  8\nAXES\n 10\n0.0\n 20\n-2.0\n 11\n0.0\n 21\n2.0\n"
        "  0\nENDBLK\n  8\n0\n";
    // One block for each odd position, the same positions that become DIMENSIONs below; the name
    // *D plus the position ties the two together.
    for (int i = 1; i < entityCount; i += 2) {
        const double x = (i % 1000) * 10.0;
        const double y = (i / 1000) * 10.0;
        // Coordinates are the final drawing ones and the block's base is 0,0, so the picture lies
        // in place without a shift. Each SOLID repeats its third corner as the fourth, which makes
        // the arrowhead a triangle. A record longer than the buffer would be cut short silently.
        std::snprintf(buffer, sizeof(buffer),
                      "  0\nBLOCK\n  8\n0\n  2\n*D%d\n 70\n1\n 10\n0.0\n 20\n0.0\n"
                      "  0\nLINE\n  8\n0\n 62\n0\n 10\n%.3f\n 20\n%.3f\n 11\n%.3f\n 21\n%.3f\n"
                      "  0\nLINE\n  8\n0\n 62\n0\n 10\n%.3f\n 20\n%.3f\n 11\n%.3f\n 21\n%.3f\n"
                      "  0\nLINE\n  8\n0\n 62\n0\n 10\n%.3f\n 20\n%.3f\n 11\n%.3f\n 21\n%.3f\n"
                      "  0\nSOLID\n  8\n0\n 62\n0\n 10\n%.3f\n 20\n%.3f\n 11\n%.3f\n 21\n%.3f\n"
                      " 12\n%.3f\n 22\n%.3f\n 13\n%.3f\n 23\n%.3f\n"
                      "  0\nSOLID\n  8\n0\n 62\n0\n 10\n%.3f\n 20\n%.3f\n 11\n%.3f\n 21\n%.3f\n"
                      " 12\n%.3f\n 22\n%.3f\n 13\n%.3f\n 23\n%.3f\n"
                      "  0\nMTEXT\n  8\n0\n 62\n0\n 10\n%.3f\n 20\n%.3f\n 40\n2.5\n 71\n8\n"
                      "  1\n8.00\n  0\nENDBLK\n  8\n0\n",
                      i, x, y + 5, x + 8, y + 5, x, y + 0.6, x, y + 6.2, x + 8, y + 0.6, x + 8,
                      y + 6.2, x, y + 5, x + 2.5, y + 5.4, x + 2.5, y + 4.6, x + 2.5, y + 4.6,
                      x + 8, y + 5, x + 5.5, y + 5.4, x + 5.5, y + 4.6, x + 5.5, y + 4.6, x + 4,
                      y + 6);
        out += buffer;
    }
    out += "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < entityCount; ++i) {
        // Handles start above the dimension style's 20 and must stay below the header's $HANDSEED.
        const unsigned handle = 0x100 + static_cast<unsigned>(i);
        // A grid 1,000 wide with 10 mm steps: position 2345 lands at x = 3450, y = 20.
        const double x = (i % 1000) * 10.0;
        const double y = (i / 1000) * 10.0;
        // Of every ten positions five are dimensions, one is an insert and four are lines.
        if (i % 2 == 1) {
            // The measured points are 8 apart, as the block's text says. BM_PickToRow aims at the
            // text point, x + 4, y + 6, so a change here must be made there too.
            std::snprintf(buffer, sizeof(buffer),
                          "  0\nDIMENSION\n  5\n%X\n  8\n0\n  2\n*D%d\n 10\n%.3f\n 20\n%.3f\n"
                          " 11\n%.3f\n 21\n%.3f\n 70\n32\n  1\n<>\n  3\nStandard\n"
                          " 13\n%.3f\n 23\n%.3f\n 14\n%.3f\n 24\n%.3f\n 50\n0.0\n",
                          handle, i, x, y + 5, x + 4, y + 6, x, y, x + 8, y);
        } else if (i % 10 == 0) {
            std::snprintf(buffer, sizeof(buffer),
                          "  0\nINSERT\n  5\n%X\n  8\n0\n  2\nBOLT\n 10\n%.3f\n 20\n%.3f\n"
                          " 41\n1.5\n 42\n1.5\n 50\n30.0\n",
                          handle, x + 4, y + 2);
        } else {
            // Of the even positions left over, 6, 12, 18 and 24 in each thirty go on AXES: four
            // lines of twelve.
            std::snprintf(buffer, sizeof(buffer),
                          "  0\nLINE\n  5\n%X\n  8\n%s\n 10\n%.3f\n 20\n%.3f\n 11\n%.3f\n"
                          " 21\n%.3f\n",
                          handle, i % 3 == 0 ? "AXES" : "0", x, y, x + 7.5, y + 2.25);
        }
        out += buffer;
    }
    out += "  0\nENDSEC\n  0\nEOF\n";
    return out;
}

}  // namespace nimbor::app::bench
