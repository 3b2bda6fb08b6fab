/*
 * Turns the outcome of one calculation into text, CSV or JSON and returns it as a string, printing
 * nothing itself. The three forms take their titles and row cells from the same two helpers, so a
 * column keeps its place in each of them. The text and JSON forms also describe the closing link
 * apart from the list, and say that there is no result when the row is absent or the recalculation
 * failed. The functions only read the outcome and share no state, so they can be called in any
 * order.
 */
#include "cli/chain_outcome.h"

#include "cli/json_writer.h"
#include "res/string_table.h"

namespace dimchain::cli {
namespace {

// Positions in a row's cells, which are printed under the column titles in the same order; cell 0
// serves as the link's name. If the columns are rearranged these must follow, or the closing link
// is printed with another column's values.
constexpr size_t kNominalCell = 1;
constexpr size_t kUpperCell = 3;
constexpr size_t kLowerCell = 4;

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again: with a quote doubled, a"b becomes a""b and the loop ends. `from` must not be
// empty, because an empty string is found at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string TabLine(const std::vector<std::string>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        line += (i > 0 ? "\t" : "") + cells[i];
    }
    return line + "\n";
}

std::vector<std::string> Headers() {
    std::vector<std::string> headers;
    for (const ui::ChainColumn& column : ui::kChainColumns) {
        headers.push_back(column.header);
    }
    return headers;
}

std::vector<std::string> CellsOf(const ui::ChainRow& row) {
    return {row.cells.begin(), row.cells.end()};
}

// A field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    // Inner quotes are doubled before the outer pair is added; in the other order the enclosing
    // quotes would be doubled too.
    std::string quoted = text;
    ReplaceAll(quoted, "\"", "\"\"");
    return "\"" + quoted + "\"";
}

std::string CsvLine(const std::vector<std::string>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        line += (i > 0 ? "," : "") + CsvField(cells[i]);
    }
    return line + "\r\n";
}

// These names are part of the JSON output, so programs reading it depend on their spelling. The
// switch has no default, which lets a compiler point out a status added without a name.
const char* StatusName(RecalcStatus status) {
    switch (status) {
        case RecalcStatus::kCalculated:
            return "calculated";
        case RecalcStatus::kClosingLinkUnusable:
            return "closing_link_unusable";
        case RecalcStatus::kNoClosingLink:
            return "no_closing_link";
        case RecalcStatus::kChainNotClosed:
            return "chain_not_closed";
        case RecalcStatus::kChainRedundant:
            return "chain_redundant";
        case RecalcStatus::kDeviationsMissing:
            return "deviations_missing";
        case RecalcStatus::kFieldUnresolved:
            return "field_unresolved";
        case RecalcStatus::kOutOfRange:
            return "out_of_range";
    }
    return "unknown";
}

// Takes the number stored in the outcome, not an index; 3 reaches uniform through the default, as
// does every value other than 9 and 6.
const char* DistributionName(int squareFactor) {
    switch (squareFactor) {
        case 9:
            return "normal";
        case 6:
            return "simpson";
        default:
            return "uniform";
    }
}

std::string JsonRow(const ui::ChainRow& row) {
    // A lone asterisk in the nominal cell marks a row without a usable value, so validity is read
    // from the displayed text.
    const bool valid = row.cells[kNominalCell] != "*";
    return "    {\"key\": " + JsonString(row.key) + ", \"name\": " + JsonString(row.cells[0]) +
           ", \"closing\": " + (row.closing ? "true" : "false") +
           ", \"valid\": " + (valid ? "true" : "false") +
           ", \"cells\": " + JsonStringArray(CellsOf(row)) + "}";
}

// Gives the numbers as calculated and, under "texts", the same three values as the list displays
// them. Without a closing row or a calculated result the member is null, so a reader never meets
// deviations left from a failed run.
std::string JsonClosing(const ChainOutcome& outcome) {
    const ui::ChainRow* row = ClosingRow(outcome);
    if (row == nullptr || !outcome.result.Calculated()) {
        return "null";
    }
    const RecalcResult& r = outcome.result;
    return "{\"key\": " + JsonString(row->key) + ", \"name\": " + JsonString(row->cells[0]) +
           ", \"nominal\": " + JsonNumber(r.nominal) + ", \"upperDev\": " + JsonNumber(r.upperDev) +
           ", \"lowerDev\": " + JsonNumber(r.lowerDev) +
           ", \"texts\": {\"nominal\": " + JsonString(row->cells[kNominalCell]) +
           ", \"upperDev\": " + JsonString(row->cells[kUpperCell]) +
           ", \"lowerDev\": " + JsonString(row->cells[kLowerCell]) + "}}";
}

}  // namespace

// The pointer leads into `outcome.rows`, so it holds only while the outcome lives and its rows are
// not changed. If several rows were marked, the first would be taken.
const ui::ChainRow* ClosingRow(const ChainOutcome& outcome) {
    for (const ui::ChainRow& row : outcome.rows) {
        if (row.closing) {
            return &row;
        }
    }
    return nullptr;
}

std::string ChainText(const ChainOutcome& outcome) {
    std::string text = TabLine(Headers());
    for (const ui::ChainRow& row : outcome.rows) {
        text += TabLine(CellsOf(row));
    }
    text += "\nЗамыкающее звено:\n";
    const ui::ChainRow* closing = ClosingRow(outcome);
    // The rows above are printed even after a failure; only the closing link's line depends on the
    // result.
    if (closing == nullptr || !outcome.result.Calculated()) {
        return text + "не рассчитано\n";
    }
    std::string line = res::LoadString(res::kIdsReportClosingLine);
    ReplaceAll(line, "<#NAME>", closing->cells[0]);
    ReplaceAll(line, "<#NOM>", closing->cells[kNominalCell]);
    ReplaceAll(line, "<#DHI>", closing->cells[kUpperCell]);
    ReplaceAll(line, "<#DLOW>", closing->cells[kLowerCell]);
    return text + line + "\n";
}

std::string ChainCsv(const ChainOutcome& outcome) {
    std::vector<std::string> headers = Headers();
    // The extra title needs an extra cell in each row below, empty for the other links, so that
    // all lines have the same number of fields.
    headers.push_back("Замыкающее звено");
    std::string text = CsvLine(headers);
    for (const ui::ChainRow& row : outcome.rows) {
        std::vector<std::string> cells = CellsOf(row);
        cells.push_back(row.closing ? "да" : "");
        text += CsvLine(cells);
    }
    return text;
}

// The text ends without a comma or line break, so a caller can close the object at once or put a
// comma and more members after it.
std::string ChainJsonMembers(const ChainOutcome& outcome) {
    std::string rows;
    for (size_t i = 0; i < outcome.rows.size(); ++i) {
        // Each row starts on its own line, with the comma at the end of the row before it. With no
        // rows the array is written as [] because the closing indent is left out as well.
        rows += (i > 0 ? ",\n" : "\n") + JsonRow(outcome.rows[i]);
    }
    const bool probabilistic = outcome.method != 0;
    return "  \"drawing\": " + JsonString(outcome.drawingPath) +
           ",\n"
           "  \"calculation\": " +
           JsonString(outcome.calcPath) +
           ",\n"
           "  \"options\": {\"method\": " +
           JsonString(probabilistic ? "prob" : "maxmin") +
           ", \"distribution\": " + JsonString(DistributionName(outcome.distribution)) +
           ", \"risk\": " + JsonString(outcome.riskPercent) +
           ", \"riskFactor\": " + JsonNumber(outcome.riskFactor) +
           ", \"decimals\": " + std::to_string(outcome.decimals) +
           ", \"spread\": " + JsonNumber(outcome.spread) +
           "},\n"
           "  \"columns\": " +
           JsonStringArray(Headers()) +
           ",\n"
           "  \"rows\": [" +
           rows + (rows.empty() ? "" : "\n  ") +
           "],\n"
           "  \"status\": " +
           JsonString(StatusName(outcome.result.status)) +
           ",\n"
           "  \"exitStatus\": " +
           std::to_string(outcome.exitStatus) +
           ",\n"
           "  \"closing\": " +
           JsonClosing(outcome) +
           ",\n"
           "  \"faultLinks\": " +
           JsonStringArray(outcome.faultNames) +
           ",\n"
           "  \"removedLinks\": " +
           JsonStringArray(outcome.removedNames) +
           ",\n"
           "  \"missingLinks\": " +
           JsonStringArray(outcome.missingNames) +
           ",\n"
           "  \"messages\": " +
           JsonStringArray(outcome.result.messages);
}

std::string ChainJson(const ChainOutcome& outcome) {
    return "{\n" + ChainJsonMembers(outcome) + "\n}\n";
}

}  // namespace dimchain::cli
