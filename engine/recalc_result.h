// What a closing-link calculation gives back: how it ended, the links at fault, the closing
// link's values and the texts to tell the user. Nothing of it has been shown.
#pragma once

#include <string>
#include <vector>

namespace dimchain {

enum class RecalcStatus {
    kCalculated,
    kClosingLinkUnusable,  // the closing link cannot take part (its object is gone, a damaged line)
    kNoClosingLink,
    kChainNotClosed,
    kChainRedundant,
    kDeviationsMissing,  // links whose deviations the host never gave
    kFieldUnresolved,    // links whose tolerance field the host could not resolve
    kOutOfRange,         // the sums leave the range of numbers
};

struct RecalcResult {
    RecalcStatus status = RecalcStatus::kNoClosingLink;
    // The keys the failure names, in the order its message names them.
    std::vector<std::string> faultKeys;
    // Dimensions across the chain's direction, removed from the calculation while handed over.
    std::vector<std::string> removedKeys;
    // The closing link's values; meaningful only when calculated.
    double nominal = 0.0;
    double upperDev = 0.0;
    double lowerDev = 0.0;
    // Every text to show, in the order to show it, each in a message box with OK.
    std::vector<std::string> messages;

    bool Calculated() const { return status == RecalcStatus::kCalculated; }
};

}  // namespace dimchain
