// The closing-link calculation of a chain.
#include <ctime>

#include "base/platform.h"
#include "common/c_number.h"
#include "engine/chain_calc.h"
#include "engine/messages.h"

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
    base::LocalTime(now, local);
    return FormatCalcDate(local);
}

RecalcStatus StatusOfClosure(int solveResult) {
    switch (solveResult) {
        case kChainNotClosed:
            return RecalcStatus::kChainNotClosed;
        case kChainRedundant:
            return RecalcStatus::kChainRedundant;
        default:
            return RecalcStatus::kNoClosingLink;
    }
}

// The message of a failure: its header, and whether the names of the links at fault follow it.
struct FailureText {
    RecalcStatus status;
    const char* header;
    bool named;
};

constexpr FailureText kFailureTexts[] = {
    {RecalcStatus::kClosingLinkUnusable, msg::kClosingLinkUnusable, true},
    {RecalcStatus::kNoClosingLink, msg::kNoClosingLink, false},
    {RecalcStatus::kChainNotClosed, msg::kChainNotClosed, true},
    {RecalcStatus::kChainRedundant, msg::kChainRedundant, true},
    {RecalcStatus::kDeviationsMissing, msg::kDeviationsMissing, true},
    {RecalcStatus::kFieldUnresolved, msg::kFieldUnresolved, true},
    {RecalcStatus::kOutOfRange, msg::kResultOutOfRange, false},
};

const FailureText* FailureTextOf(RecalcStatus status) {
    for (const FailureText& text : kFailureTexts) {
        if (text.status == status) {
            return &text;
        }
    }
    return nullptr;
}

}  // namespace

RecalcResult CChainCalc::Recalculate(const CalcOptions& options) {
    RecalcResult result;
    result.status = Calculate(options, result);
    result.messages = MessagesOf(result, options.silent);
    return result;
}

RecalcStatus CChainCalc::Calculate(const CalcOptions& options, RecalcResult& result) {
    calculated = 0;
    // The engine's closing link is always this calculation's: a closing link that is not handed
    // over must not leave the previous one in its place.
    solver.closingKey.clear();
    if (ClosingLinkUnusable()) {
        result.faultKeys = {closingKey};
        return RecalcStatus::kClosingLinkUnusable;
    }
    for (const std::string& key : links.Keys()) {
        if (PassToSolver(key, key == closingKey ? 1 : 0) == kLinkNotParallel) {
            result.removedKeys.push_back(key);
        }
    }
    const int closure = solver.Solve(result.faultKeys, options.spread);
    if (closure != kChainClosed) {
        return StatusOfClosure(closure);
    }
    result.faultKeys = LinksWithoutDeviations();
    if (!result.faultKeys.empty()) {
        return RecalcStatus::kDeviationsMissing;
    }
    result.faultKeys = LinksWithUnresolvedFields();
    if (!result.faultKeys.empty()) {
        return RecalcStatus::kFieldUnresolved;
    }
    return StoreResults(options, result);
}

// A key no link holds is no closing link at all, which the closure walk reports.
bool CChainCalc::ClosingLinkUnusable() const {
    const CChainLink* closing = closingKey.empty() ? nullptr : links.Find(closingKey);
    return closing != nullptr && closing->valid == 0;
}

RecalcStatus CChainCalc::StoreResults(const CalcOptions& options, RecalcResult& result) {
    double nominal = 0.0, middle = 0.0, width = 0.0;
    solver.Sums(options.method, options.riskFactor, options.lambda2, nominal, middle, width);
    const double upper = middle + width / 2.0;
    const double lower = middle - width / 2.0;
    // Finite sizes can still sum beyond the range of numbers; such a result is never shown.
    if (!IsSet(nominal) || !IsSet(upper) || !IsSet(lower)) {
        return RecalcStatus::kOutOfRange;
    }
    CSolverLink& closing = solver.Record(solver.closingKey);
    closing.resultNominal = result.nominal = nominal;
    closing.upperDev = result.upperDev = upper;
    closing.lowerDev = result.lowerDev = lower;
    calculated = 1;
    resultMethod = options.method;
    const bool probabilistic = options.method != 0;
    methodText = probabilistic ? "Вероятностный" : "Максимума/Минимума";
    distributionText = probabilistic ? DistributionText(options.distribution) : "-";
    factorText = probabilistic ? FormatFixed(options.riskFactor, options.decimals) : "-";
    dateText = Today();
    return RecalcStatus::kCalculated;
}

// A link whose deviations the host never gave would make the closing link infinite or undefined:
// such a chain is not calculated, and the links are named.
std::vector<std::string> CChainCalc::LinksWithoutDeviations() const {
    std::vector<std::string> missing;
    solver.links.ForEach([&](const std::string& key, const CSolverLink& link) {
        if (key != solver.closingKey && !(IsSet(link.upperDev) && IsSet(link.lowerDev))) {
            missing.push_back(key);
        }
    });
    return missing;
}

// A link whose tolerance field the host could not resolve holds deviations 0.0 that do not say
// the link is exact: counted as exact, it would make the closing link's tolerance too small.
std::vector<std::string> CChainCalc::LinksWithUnresolvedFields() const {
    std::vector<std::string> unresolved;
    solver.links.ForEach([&](const std::string& key, const CSolverLink&) {
        const CChainLink* link = links.Find(key);
        if (key != solver.closingKey && link != nullptr && link->fieldUnresolved) {
            unresolved.push_back(key);
        }
    });
    return unresolved;
}

// Every message of a calculation is made here: one for each dimension removed on the way (shown
// however silent the calculation), then the failure's with the names of the links at fault.
std::vector<std::string> CChainCalc::MessagesOf(const RecalcResult& result, int silent) const {
    std::vector<std::string> messages(result.removedKeys.size(), msg::kDirectionMismatch);
    const FailureText* failure = FailureTextOf(result.status);
    if (failure != nullptr && silent == 0) {
        messages.push_back(failure->header + (failure->named ? NamesOf(result.faultKeys) : ""));
    }
    return messages;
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
