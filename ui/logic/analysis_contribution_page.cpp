#include "ui/logic/analysis_contribution_page.h"

#include <algorithm>

#include "analysis/contributions.h"
#include "common/c_number.h"
#include "res/analysis_strings.h"
#include "ui/logic/analysis_csv.h"

namespace dimchain::ui {

std::vector<ContributionRow> ContributionRows(const std::vector<analysis::ChainMember>& members,
                                              int method, double lambda2,
                                              const CTuneSettings& settings) {
    const std::vector<double> shares = analysis::ContributionShares(members, method, lambda2);
    std::vector<ContributionRow> rows;
    rows.reserve(members.size());
    for (size_t k = 0; k < members.size(); ++k) {
        ContributionRow row;
        row.name = members[k].name;
        row.sign = members[k].sign > 0 ? "+" : "-";
        row.nominal = settings.Format(members[k].nominal);
        row.tolerance = settings.Format(members[k].Tolerance());
        row.fraction = shares[k];
        row.member = k;
        row.share = FormatFixed(100.0 * shares[k], 2);
        rows.push_back(std::move(row));
    }
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const ContributionRow& a, const ContributionRow& b) { return a.fraction > b.fraction; });
    return rows;
}

std::string ContributionCsv(const std::vector<ContributionRow>& rows) {
    std::vector<CsvRow> table = {{res::kColumnName, res::kColumnSign, res::kColumnNominal,
                                  res::kColumnTolerance, res::kColumnShare}};
    for (const ContributionRow& row : rows) {
        table.push_back({row.name, row.sign, CsvNumber(row.nominal), CsvNumber(row.tolerance),
                         CsvNumber(row.share)});
    }
    return CsvText(table);
}

const char* MethodName(int method) {
    return method == 0 ? res::kMethodWorstCase : res::kMethodProbabilistic;
}

}  // namespace dimchain::ui
