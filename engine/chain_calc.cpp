/*
 * Keeps a chain's links in step with the solver. PassToSolver hands over valid links under their
 * keys, RemoveLink drops a link from both sides, and GetLinkView merges solver records into a copy
 * of the stored link. The `calculated` flag decides whether those records are used, and removing a
 * link resets it.
 */
#include "engine/chain_calc.h"

#include <cmath>

namespace dimchain {

void CChainCalc::InitNew(const std::string& newTitle) {
    calculated = 0;
    title = newTitle;
    links.Clear();
    closingKey.clear();
}

void CChainCalc::RemoveLink(const std::string& key) {
    calculated = 0;
    modified = 1;
    links.Remove(key);
    if (closingKey == key) {
        closingKey.clear();
    }
    solver.RemoveLink(key);
    if (links.Empty()) {
        docPath.clear();
    }
}

int CChainCalc::FindByObject(int objectRef, CChainLink& out) const {
    bool found = false;
    links.ForEach([&](const std::string&, const CChainLink& link) {
        if (found) {
            return;
        }
        // Copied before the test, so without a match `out` ends up holding the last link visited.
        out = link;
        found = link.hostRef == objectRef;
    });
    return found ? 1 : 0;
}

void CChainCalc::GetLinkView(const std::string& key, CChainLink& out) const {
    if (const CChainLink* link = links.Find(key)) {
        out = *link;
    }
    const bool isClosing = key == closingKey;
    if (calculated == 1) {
        const CSolverLink record = solver.RecordOrDefault(key);
        out.sign = record.sign;
        out.upperDev = record.upperDev;
        out.lowerDev = record.lowerDev;
        out.tolerance = record.upperDev - record.lowerDev;
        if (isClosing) {
            out.quality.clear();
            out.fieldUnresolved = false;  // its deviations are the computed ones
            out.nominal = record.resultNominal;
        } else {
            // A negative record nominal means the length comes from the positions: 10 and 35 give
            // 25.
            out.nominal =
                record.nominal >= 0.0 ? record.nominal : std::fabs(record.startPos - record.endPos);
        }
    } else if (isClosing) {
        out.valid = 0;
    }
}

int CChainCalc::PassToSolver(const std::string& key, int isClosing) {
    const CChainLink* link = links.Find(key);
    if (link == nullptr || link->valid == 0) {
        return kLinkKindIgnored;
    }
    const int result =
        solver.AddLink(key, link->upperDev, link->lowerDev, link->GetNominal(1), link->basePoint,
                       link->measureVector, link->objectKind, isClosing);
    // The removal also resets `calculated` and sets `modified`, though the link was refused.
    if (result == kLinkNotParallel) {
        RemoveLink(key);
    }
    return result;
}

std::string FormatCalcDate(const std::tm& date) {
    char text[32];
    // tm counts months from 0 and years from 1900; 5 March 2024 prints as " 5. 3.2024".
    std::snprintf(text, sizeof text, "%2d.%2d.%4d", date.tm_mday, date.tm_mon + 1,
                  date.tm_year + 1900);
    return text;
}

}  // namespace dimchain
