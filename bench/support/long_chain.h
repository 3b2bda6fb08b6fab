// Long closed chains for the benchmarks: an overall length, count - 2 steps of 5 and the closing
// gap, under keys shaped like the library's link keys (so they spread over the table as real ones).
#pragma once

#include <cstdio>
#include <string>

#include "engine/chain_calc.h"

namespace dimchain::bench {

inline std::string KeyOf(int i) {
    char key[40];
    std::snprintf(key, sizeof key, "%08x-0000-4000-8000-%012x", i * 2654435761u, i);
    return key;
}

inline void AddDimension(CChainCalc& calc, const std::string& key, double from, double to) {
    CChainLink& link = calc.links.FindOrCreate(key);
    link.name = "A" + std::to_string(calc.links.Size());
    link.objectKind = kKindLinearDimension;
    link.basePoint = {from, 0.0};
    link.measureVector = {to - from, 0.0};
    link.nominal = -(to - from);
    link.upperDev = 0.021;
    link.lowerDev = -0.013;
    link.tolerance = link.upperDev - link.lowerDev;
}

inline void BuildChain(CChainCalc& calc, int count) {
    const int steps = count - 2;
    AddDimension(calc, KeyOf(0), 0.0, 5.0 * (steps + 1));
    for (int i = 0; i < steps; ++i) {
        AddDimension(calc, KeyOf(i + 1), 5.0 * i, 5.0 * (i + 1));
    }
    calc.closingKey = KeyOf(count - 1);
    AddDimension(calc, calc.closingKey, 5.0 * steps, 5.0 * (steps + 1));
}

}  // namespace dimchain::bench
