// One calculation: the links of a chain under their keys, the closing link, the engine and the
// texts of the last successful calculation.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "engine/chain_link.h"
#include "engine/chain_solver.h"
#include "engine/keyed_table.h"

namespace dimchain {

class CChainCalc {
public:
    std::string docPath;
    std::string closingKey;
    std::string title;
    KeyedTable<CChainLink> links;
    int resultMethod = 0;
    std::string methodText;
    std::string distributionText;
    std::string factorText;
    std::string dateText;
    CChainSolver solver;
    int calculated = 0;
    int modified = 0;
    int hasUserValues = 0;
    int lastIndex = 0;

    CChainCalc() = default;
    virtual ~CChainCalc() = default;

    void InitNew(const std::string& newTitle);
    void RemoveLink(const std::string& key);
    // Walks the links in store order, copying each into `out`, until one refers to `objectRef`.
    int FindByObject(int objectRef, CChainLink& out) const;
    // The link as the list and the report show it, with the engine's results merged in.
    void GetLinkView(const std::string& key, CChainLink& out) const;
    // Hands a stored link to the engine; a dimension across the chain's direction is removed.
    void PassToSolver(const std::string& key, int isClosing);
    // Computes the closing link; with `silent` a chain that cannot be calculated is not reported.
    void Recalculate(int silent);
    // 1 save, -1 go on without saving, 0 cancel; asks only when there are unsaved changes.
    int AskSaveChanges();

private:
    bool ReportUnusableClosingLink(int silent) const;
    bool ReportLinksWithoutDeviations(int silent) const;
    bool ReportLinksWithUnresolvedFields(int silent) const;
    void ReportFailure(int result, const std::vector<std::string>& keys, int silent) const;
    std::string NamesOf(const std::vector<std::string>& keys) const;
    void StoreResults(int silent);
};

// The date text of a calculation: "%2d.%2d.%4d" of day, month and year.
std::string FormatCalcDate(const std::tm& date);

}  // namespace dimchain
