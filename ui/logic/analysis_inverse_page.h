// The page "Обратная задача": the required closing deviations, the method, which links are free
// and which one adjusts, the proposal as rows and the changes "Применить" makes.
#pragma once

#include <string>
#include <vector>

#include "analysis/inverse_problem.h"
#include "common/tune_settings.h"
#include "ui/logic/chain_commands.h"

namespace dimchain::ui {

struct InverseRow {
    std::string name;
    std::string free;       // "да" for a free link
    std::string adjusting;  // "увязочное" for the adjusting link
    std::string field;      // the link's field now
    std::string upper;      // its deviations now
    std::string lower;
    std::string proposedField;
    std::string proposedUpper;
    std::string proposedLower;
};

class InversePage {
public:
    // `current` is the closing link's deviations, which the required ones start from.
    InversePage(std::vector<analysis::ChainMember> members, const analysis::ClosingLimits& current,
                const CTuneSettings& settings);

    std::string upperText;
    std::string lowerText;
    analysis::InverseMethod method = analysis::InverseMethod::kOneGrade;

    const std::vector<analysis::ChainMember>& Members() const { return members_; }
    bool IsFree(size_t member) const { return free_[member]; }
    // Until the user chooses one, the adjusting link is the largest free link; a chosen one made
    // fixed hands the role back to the largest. Forgets the proposal.
    void SetFree(size_t member, bool free);
    int Adjusting() const { return adjusting_; }
    // Only a free link can adjust; false (and nothing changes) for another.
    bool SetAdjusting(int member);
    // The free links, the adjusting link's choices, in the chain's order.
    std::vector<int> FreeLinks() const;

    // Solves with the settings' method and constants; an empty text when there is a proposal,
    // else the message to show.
    std::string Solve(const CTuneSettings& settings, const IToleranceLookup& tolerances);
    bool CanApply() const { return solved_; }
    // The last solution's numbers, as Summary() and Rows() show them.
    const analysis::InverseResult& Result() const { return result_; }
    // The line over the table: the grade and the units, or the free links' tolerance, and the
    // adjusting link's deviations.
    std::string Summary() const;
    std::vector<InverseRow> Rows() const;
    // What "Применить" puts on the links: fields of one grade, deviations as fixed values.
    std::vector<LinkValueChange> Changes() const;
    std::string Csv() const;

private:
    std::vector<analysis::ChainMember> members_;
    std::vector<bool> free_;
    int adjusting_ = -1;
    bool adjustingChosen_ = false;
    analysis::InverseResult result_;
    bool solved_ = false;
    const CTuneSettings& settings_;
};

// The message of a status the solution did not reach.
std::string InverseMessage(const analysis::InverseResult& result,
                           const std::vector<analysis::ChainMember>& members);

}  // namespace dimchain::ui
