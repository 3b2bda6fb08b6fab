// A drawing that holds one dimension chain and nothing else: `links` horizontal dimensions of
// 10 mm end to end along the x axis, and an overall dimension across all of them below, the
// closing link. The dimension lines stand at staggered heights, so that the text of every
// dimension lies clear of its neighbours' lines.
#pragma once

#include <cstdio>
#include <string>

#include "nimbor/model/geometry.h"

namespace nimbor::app::bench {

inline constexpr double kChainStep = 10.0;

// Where a user clicks to pick link `index` (0 to links - 1; `links` itself is the overall one).
inline model::Point ChainClickPoint(int index, int links) {
    if (index == links) {
        return {kChainStep * links / 2, -18.5};
    }
    return {kChainStep * index + kChainStep / 2, 10.0 + 4.0 * (index % 25) + 1.5};
}

inline std::string ChainDrawing(int links) {
    std::string out =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\nFFFFFF\n"
        "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    char buffer[512];
    auto dimension = [&](int handle, double x1, double x2, double lineY, model::Point text) {
        std::snprintf(buffer, sizeof(buffer),
                      "  0\nDIMENSION\n  5\n%X\n  8\n0\n 10\n%.3f\n 20\n%.3f\n"
                      " 11\n%.3f\n 21\n%.3f\n 70\n0\n  1\n<>\n  3\nStandard\n"
                      " 13\n%.3f\n 23\n0.0\n 14\n%.3f\n 24\n0.0\n 50\n0.0\n",
                      handle, x2, lineY, text.x, text.y, x1, x2);
        out += buffer;
    };
    for (int i = 0; i < links; ++i) {
        const model::Point text = ChainClickPoint(i, links);
        dimension(0x100 + i, kChainStep * i, kChainStep * (i + 1), text.y - 1.5, text);
    }
    dimension(0x100 + links, 0.0, kChainStep * links, -20.0, ChainClickPoint(links, links));
    out += "  0\nENDSEC\n  0\nEOF\n";
    return out;
}

}  // namespace nimbor::app::bench
