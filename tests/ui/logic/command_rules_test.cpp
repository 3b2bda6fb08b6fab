#include "ui/logic/command_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "res/ids.h"
#include "ui/logic/command_table.h"

namespace dimchain::ui {
namespace {

using namespace res;

struct Situation {
    const char* name;
    CommandContext context;
    std::set<int> enabled;
};

const std::set<int> kFrameCommands = {ID_CALC_NEW, ID_CALC_OPEN, ID_CALC_SETTINGS, ID_HELP_FINDER};

std::set<int> With(std::set<int> base, std::initializer_list<int> more) {
    base.insert(more);
    return base;
}

class CommandRules : public ::testing::TestWithParam<Situation> {};

TEST_P(CommandRules, EnableExactlyTheCommandsOfTheSituation) {
    const Situation& s = GetParam();
    for (const CommandDeclaration& command : Commands()) {
        EXPECT_EQ(IsCommandEnabled(command.id, s.context), s.enabled.count(command.id) == 1)
            << "command " << command.id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Situations, CommandRules,
    ::testing::Values(
        Situation{"BeforeTheFirstCalculation", {false, false, 0, false, false}, kFrameCommands},
        Situation{"EmptyCalculation",
                  {false, true, 0, false, false},
                  With(kFrameCommands, {ID_CALC_SAVE, ID_LINK_ADD, ID_LINK_PICKCLOSING})},
        Situation{"LinksWithoutSelection",
                  {false, true, 3, false, false},
                  With(kFrameCommands, {ID_CALC_SAVE, ID_LINK_ADD, ID_LINK_PICKCLOSING,
                                        ID_CALC_RECALC, ID_DOC_REFRESH, ID_CALC_REPORT})},
        Situation{"LinkSelected",
                  {false, true, 3, true, false},
                  With(kFrameCommands,
                       {ID_CALC_SAVE, ID_LINK_ADD, ID_LINK_PICKCLOSING, ID_CALC_RECALC,
                        ID_DOC_REFRESH, ID_CALC_REPORT, ID_LINK_EDIT, ID_DOC_APPLY, ID_LINK_DELETE,
                        ID_LINK_SHOW, ID_LINK_MAKECLOSING, ID_LINK_RENAME})},
        Situation{
            "ClosingLinkSelected",
            {false, true, 3, true, true},
            With(kFrameCommands, {ID_CALC_SAVE, ID_LINK_ADD, ID_LINK_PICKCLOSING, ID_CALC_RECALC,
                                  ID_DOC_REFRESH, ID_CALC_REPORT, ID_DOC_APPLY, ID_LINK_DELETE,
                                  ID_LINK_SHOW, ID_LINK_MAKECLOSING, ID_LINK_RENAME})},
        Situation{
            "Calculated",
            {false, true, 3, false, false, true},
            With(kFrameCommands, {ID_CALC_SAVE, ID_LINK_ADD, ID_LINK_PICKCLOSING, ID_CALC_RECALC,
                                  ID_DOC_REFRESH, ID_CALC_REPORT, ID_CALC_ANALYSIS})},
        Situation{"BusyWhileCalculated", {true, true, 3, false, false, true}, {}},
        Situation{"BusyWithASelection", {true, true, 3, true, false}, {}},
        Situation{"BusyBeforeTheFirstCalculation", {true, false, 0, false, false}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandRules, UnknownCommandsAreDisabled) {
    EXPECT_FALSE(IsCommandEnabled(12345, CommandContext{false, true, 3, true, false}));
}

}  // namespace
}  // namespace dimchain::ui
