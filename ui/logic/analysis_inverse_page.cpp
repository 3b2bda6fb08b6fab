#include "ui/logic/analysis_inverse_page.h"

#include "common/c_number.h"
#include "res/analysis_strings.h"
#include "ui/logic/analysis_csv.h"
#include "ui/logic/dialog_numbers.h"

namespace dimchain::ui {

using analysis::InverseStatus;

InversePage::InversePage(std::vector<analysis::ChainMember> members,
                         const analysis::ClosingLimits& current, const CTuneSettings& settings)
    : members_(std::move(members)), settings_(settings) {
    upperText = settings.Format(current.upper);
    lowerText = settings.Format(current.lower);
    free_ = analysis::DefaultFreeLinks(members_);
    adjusting_ = analysis::DefaultAdjustingLink(members_, free_);
}

void InversePage::SetFree(size_t member, bool free) {
    if (member >= free_.size()) {
        return;
    }
    free_[member] = free;
    if (!free && adjusting_ == static_cast<int>(member)) {
        adjustingChosen_ = false;
    }
    if (!adjustingChosen_) {
        adjusting_ = analysis::DefaultAdjustingLink(members_, free_);
    }
    solved_ = false;
}

bool InversePage::SetAdjusting(int member) {
    if (member < 0 || member >= static_cast<int>(free_.size()) || !free_[member]) {
        return false;
    }
    adjusting_ = member;
    adjustingChosen_ = true;
    solved_ = false;
    return true;
}

std::vector<int> InversePage::FreeLinks() const {
    std::vector<int> links;
    for (size_t k = 0; k < free_.size(); ++k) {
        if (free_[k]) {
            links.push_back(static_cast<int>(k));
        }
    }
    return links;
}

std::string InversePage::Solve(const CTuneSettings& settings, const IToleranceLookup& tolerances) {
    solved_ = false;
    const auto upper = ParseDialogDouble(upperText);
    const auto lower = ParseDialogDouble(lowerText);
    if (!upper || !lower) {
        return res::kDeviationsNotNumbers;
    }
    analysis::InverseRequest request;
    request.upperDev = *upper;
    request.lowerDev = *lower;
    request.method = method;
    request.calcMethod = settings.nMeth;
    request.riskFactor = settings.dFactor;
    request.lambda2 = settings.dLambda2;
    request.free = free_;
    request.adjusting = adjusting_;
    result_ = analysis::SolveInverse(members_, request, tolerances);
    solved_ = result_.status == InverseStatus::kSolved;
    return solved_ ? std::string() : InverseMessage(result_, members_);
}

std::string InversePage::Summary() const {
    if (!solved_) {
        return {};
    }
    std::string text = method == analysis::InverseMethod::kOneGrade
                           ? res::kGradeResult + std::to_string(result_.grade) + ", " +
                                 res::kUnitsResult + FormatFixed(result_.requiredUnits, 1)
                           : res::kEqualResult + settings_.Format(result_.equalTolerance);
    const analysis::LinkProposal& adjusting = result_.links[adjusting_];
    return text + "; " + res::kAdjustingResult + members_[adjusting_].name + " " +
           settings_.Format(adjusting.upperDev) + " / " + settings_.Format(adjusting.lowerDev);
}

std::vector<InverseRow> InversePage::Rows() const {
    std::vector<InverseRow> rows;
    for (size_t k = 0; k < members_.size(); ++k) {
        const analysis::ChainMember& member = members_[k];
        InverseRow row;
        row.name = member.name;
        row.free = free_[k] ? res::kYes : "";
        row.adjusting = static_cast<int>(k) == adjusting_ ? res::kAdjustingMark : "";
        row.field = member.field;
        row.upper = settings_.Format(member.upperDev);
        row.lower = settings_.Format(member.lowerDev);
        if (solved_ && result_.links[k].changed) {
            const analysis::LinkProposal& proposal = result_.links[k];
            row.proposedField = proposal.field;
            row.proposedUpper = settings_.Format(proposal.upperDev);
            row.proposedLower = settings_.Format(proposal.lowerDev);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<LinkValueChange> InversePage::Changes() const {
    std::vector<LinkValueChange> changes;
    if (!solved_) {
        return changes;
    }
    for (size_t k = 0; k < members_.size(); ++k) {
        const analysis::LinkProposal& proposal = result_.links[k];
        if (proposal.changed) {
            changes.push_back(
                {members_[k].key, proposal.field, proposal.upperDev, proposal.lowerDev});
        }
    }
    return changes;
}

std::string InversePage::Csv() const {
    std::vector<CsvRow> table = {{res::kColumnName, res::kColumnFree, res::kColumnAdjusting,
                                  res::kColumnField, res::kColumnUpper, res::kColumnLower,
                                  res::kColumnProposedField, res::kColumnUpper, res::kColumnLower}};
    for (const InverseRow& row : Rows()) {
        table.push_back({row.name, row.free, row.adjusting, row.field, CsvNumber(row.upper),
                         CsvNumber(row.lower), row.proposedField, CsvNumber(row.proposedUpper),
                         CsvNumber(row.proposedLower)});
    }
    if (solved_) {
        table.push_back({Summary()});
    }
    return CsvText(table);
}

std::string InverseMessage(const analysis::InverseResult& result,
                           const std::vector<analysis::ChainMember>& members) {
    switch (result.status) {
        case InverseStatus::kSolved:
            return {};
        case InverseStatus::kBadRequest:
            return res::kInverseBadRequest;
        case InverseStatus::kAdjustingNotFree:
            return res::kInverseNoAdjusting;
        case InverseStatus::kNoRoom:
            return res::kInverseNoRoom;
        case InverseStatus::kNoGrade:
            return res::kInverseNoGrade;
        case InverseStatus::kFieldUnknown:
            return res::kInverseFieldUnknown +
                   (result.faultMember >= 0 ? members[result.faultMember].name : std::string());
        case InverseStatus::kLookupFailed:
            break;
    }
    return res::kInverseLookupFailed;
}

}  // namespace dimchain::ui
