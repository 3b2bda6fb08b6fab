// What one calculation run gives to print: the list's rows, the result of the recalculation and
// the options it ran with.
#pragma once

#include <string>
#include <vector>

#include "engine/recalc_result.h"
#include "ui/logic/chain_rows.h"

namespace dimchain::cli {

struct ChainOutcome {
    std::string drawingPath;
    std::string calcPath;
    // The rows in the order the list shows them after opening (sorted by its first column).
    std::vector<ui::ChainRow> rows;
    RecalcResult result;
    // The options the calculation ran with.
    int method = 0;        // 0 maximum/minimum
    int distribution = 9;  // 9 normal, 6 Simpson, 3 uniform
    std::string riskPercent;
    double riskFactor = 0.0;
    int decimals = 3;
    double spread = 0.0;
    int exitStatus = 0;
    // Names of the links the failure names and of those removed on the way, in their order.
    std::vector<std::string> faultNames;
    std::vector<std::string> removedNames;
    // Names of the links whose object the drawing no longer has.
    std::vector<std::string> missingNames;
};

// The closing link's row, or null when the calculation has none.
const ui::ChainRow* ClosingRow(const ChainOutcome& outcome);

// The three forms of `dimchain calc`. Text: the list as the host's script mode writes it (the
// column titles, then one row a line, cells separated by tabs), an empty line and the closing
// link as the report names it. CSV: the same columns and a last one marking the closing link.
// JSON: the schema of docs/dimchain-json.md.
std::string ChainText(const ChainOutcome& outcome);
std::string ChainCsv(const ChainOutcome& outcome);
std::string ChainJson(const ChainOutcome& outcome);
// The members of ChainJson's object, without its braces, for a document that adds its own.
std::string ChainJsonMembers(const ChainOutcome& outcome);

}  // namespace dimchain::cli
