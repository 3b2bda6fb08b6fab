// The closing-link calculation of a chain.
#include <ctime>

#include "engine/chain_calc.h"
#include "engine/messages.h"
#include "common/prompt_service.h"
#include "common/tune_settings.h"

namespace dimchain {
namespace {

const char* DistributionText(int sqL) {
    switch (sqL) {
        case 9:
            return "Нормальное";
        case 6:
            return "Распределение Симпсона";
        case 3:
            return "Равная вероятность";
        default:
            return "?";
    }
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatCalcDate(local);
}

}  // namespace

void CChainCalc::Recalculate(int silent) {
    calculated = 0;
    // The engine's closing link is always this calculation's: a closing link that is not handed
    // over must not leave the previous one in its place.
    solver.closingKey.clear();
    if (!ReportUnusableClosingLink(silent)) {
        return;
    }
    for (const std::string& key : links.Keys()) {
        PassToSolver(key, key == closingKey ? 1 : 0);
    }
    std::vector<std::string> list;
    const int result = solver.Solve(list);
    if (result != kChainClosed) {
        ReportFailure(result, list, silent);
        return;
    }
    if (!ReportLinksWithoutDeviations(silent) || !ReportLinksWithUnresolvedFields(silent)) {
        return;
    }
    StoreResults(silent);
}

bool CChainCalc::ReportUnusableClosingLink(int silent) const {
    if (closingKey.empty()) {
        return true;
    }
    // A key no link holds is no closing link at all, which the closure walk reports.
    const CChainLink* closing = links.Find(closingKey);
    if (closing == nullptr || closing->valid != 0) {
        return true;
    }
    if (silent == 0) {
        ShowError(msg::kClosingLinkUnusable + NamesOf({closingKey}));
    }
    return false;
}

void CChainCalc::StoreResults(int silent) {
    const CTuneSettings& tune = TuneSettings();
    double nominal = 0.0, middle = 0.0, width = 0.0;
    solver.Sums(tune.nMeth, nominal, middle, width);
    const double upper = middle + width / 2.0;
    const double lower = middle - width / 2.0;
    // Finite sizes can still sum beyond the range of numbers; such a result is never shown.
    if (!IsSet(nominal) || !IsSet(upper) || !IsSet(lower)) {
        if (silent == 0) {
            ShowError(msg::kResultOutOfRange);
        }
        return;
    }
    CSolverLink& closing = solver.Record(solver.closingKey);
    closing.resultNominal = nominal;
    closing.upperDev = upper;
    closing.lowerDev = lower;
    calculated = 1;
    resultMethod = tune.nMeth;
    methodText = tune.nMeth != 0 ? "Вероятностный" : "Максимума/Минимума";
    distributionText = DistributionText(tune._dSqL);
    factorText = tune.Format(tune.dFactor);
    if (tune.nMeth == 0) {
        distributionText = "-";
        factorText = "-";
    }
    dateText = Today();
}

// A link whose deviations the host never gave would make the closing link infinite or undefined:
// such a chain is not calculated, and the links are named.
bool CChainCalc::ReportLinksWithoutDeviations(int silent) const {
    std::vector<std::string> missing;
    solver.links.ForEach([&](const std::string& key, const CSolverLink& link) {
        if (key != solver.closingKey && !(IsSet(link.upperDev) && IsSet(link.lowerDev))) {
            missing.push_back(key);
        }
    });
    if (missing.empty()) {
        return true;
    }
    if (silent == 0) {
        ShowError(msg::kDeviationsMissing + NamesOf(missing));
    }
    return false;
}

// A link whose tolerance field the host could not resolve holds deviations 0.0 that do not say
// the link is exact: counted as exact, it would make the closing link's tolerance too small.
bool CChainCalc::ReportLinksWithUnresolvedFields(int silent) const {
    std::vector<std::string> unresolved;
    solver.links.ForEach([&](const std::string& key, const CSolverLink&) {
        const CChainLink* link = links.Find(key);
        if (key != solver.closingKey && link != nullptr && link->fieldUnresolved) {
            unresolved.push_back(key);
        }
    });
    if (unresolved.empty()) {
        return true;
    }
    if (silent == 0) {
        ShowError(msg::kFieldUnresolved + NamesOf(unresolved));
    }
    return false;
}

void CChainCalc::ReportFailure(int result, const std::vector<std::string>& keys, int silent) const {
    if (silent != 0) {
        return;
    }
    if (result == kNoClosingLink) {
        ShowError(msg::kNoClosingLink);
    } else if (result == kChainNotClosed) {
        ShowError(msg::kChainNotClosed + NamesOf(keys));
    } else if (result == kChainRedundant) {
        ShowError(msg::kChainRedundant + NamesOf(keys));
    }
}

std::string CChainCalc::NamesOf(const std::vector<std::string>& keys) const {
    std::string names;
    for (const std::string& key : keys) {
        if (const CChainLink* link = links.Find(key)) {
            names += link->name;
        }
        names += msg::kNameSeparator;
    }
    return names;
}

}  // namespace dimchain
