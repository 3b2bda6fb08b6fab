// One calculation: the links of a chain under their keys, the closing link, the engine and the
// texts of the last successful calculation.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "engine/calc_options.h"
#include "engine/chain_link.h"
#include "engine/chain_solver.h"
#include "engine/keyed_table.h"
#include "engine/recalc_result.h"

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
    // Hands a stored link to the engine and returns AddLink's result (kLinkKindIgnored for a
    // link that is missing or not valid, which is not handed over). A dimension across the
    // chain's direction (kLinkNotParallel) is removed; the caller tells the user
    // msg::kDirectionMismatch.
    int PassToSolver(const std::string& key, int isClosing);
    // Computes the closing link by `options`. The result says how it ended and holds the texts
    // to show (none for a failure when `options.silent`); nothing is shown here.
    RecalcResult Recalculate(const CalcOptions& options);

private:
    RecalcStatus Calculate(const CalcOptions& options, RecalcResult& result);
    bool ClosingLinkUnusable() const;
    std::vector<std::string> LinksWithoutDeviations() const;
    std::vector<std::string> LinksWithUnresolvedFields() const;
    RecalcStatus StoreResults(const CalcOptions& options, RecalcResult& result);
    std::vector<std::string> MessagesOf(const RecalcResult& result, int silent) const;
    std::string NamesOf(const std::vector<std::string>& keys) const;
};

// The date text of a calculation: "%2d.%2d.%4d" of day, month and year.
std::string FormatCalcDate(const std::tm& date);

}  // namespace dimchain
