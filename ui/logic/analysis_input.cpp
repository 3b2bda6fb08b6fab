#include "ui/logic/analysis_input.h"

#include "engine/chain_calc.h"

namespace dimchain::ui {

AnalysisInput AnalysisInputOf(const CChainCalc& calc) {
    AnalysisInput input;
    input.members = analysis::MembersOf(calc);
    CChainLink closing;
    calc.GetLinkView(calc.closingKey, closing);
    input.closing = {closing.upperDev, closing.lowerDev};
    input.method = calc.resultMethod;
    return input;
}

}  // namespace dimchain::ui
