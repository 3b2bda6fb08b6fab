#include "ui/logic/chain_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "common/tune_settings.h"
#include "engine/messages.h"
#include "host/picking.h"
#include "res/ui_strings.h"
#include "tests/ui/logic/command_fixture.h"
#include "ui/logic/busy_flag.h"

namespace dimchain::testing {
namespace {

using ::testing::ElementsAre;

// ---- the save question and the save command

TEST_F(CommandTest, SaveQuestionIsAskedOnlyWithChangesAndItsAnswerDecides) {
    calc.modified = 0;
    EXPECT_EQ(ui::AskSaveChanges(calc), -1);
    EXPECT_TRUE(prompts.messages.empty());
    const std::pair<MessageAnswer, int> cases[] = {
        {MessageAnswer::kYes, 1}, {MessageAnswer::kNo, -1}, {MessageAnswer::kCancel, 0}};
    calc.modified = 1;
    for (const auto& [answer, result] : cases) {
        prompts.answers = {answer};
        EXPECT_EQ(ui::AskSaveChanges(calc), result);
    }
    EXPECT_EQ(prompts.messages, std::vector<std::string>(3, msg::kSaveChanges));
}

TEST_F(CommandTest, QuerySaveAsksNothingWithoutChanges) {
    calc.modified = 0;
    EXPECT_TRUE(commands.QuerySave());
    EXPECT_TRUE(prompts.messages.empty());
}

struct SaveAnswerCase {
    const char* name;
    MessageAnswer answer;
    std::optional<std::string> fileAnswer;  // relative to the temporary folder
    bool goOn;
    bool fileWritten;
};

class QuerySaveAnswers : public CommandTest,
                         public ::testing::WithParamInterface<SaveAnswerCase> {};

TEST_P(QuerySaveAnswers, DecideWhetherTheCallerGoesOn) {
    const SaveAnswerCase& c = GetParam();
    PickShaft();
    ASSERT_EQ(calc.modified, 1);
    prompts.answers.push_back(c.answer);
    if (c.fileAnswer) {
        prompts.fileAnswers.push_back(TempPath(*c.fileAnswer));
    } else {
        prompts.fileAnswers.push_back(std::nullopt);
    }
    EXPECT_EQ(commands.QuerySave(), c.goOn);
    EXPECT_THAT(prompts.messages, ::testing::Contains(std::string(msg::kSaveChanges)));
    EXPECT_EQ(std::filesystem::exists(TempPath("part.clc")), c.fileWritten);
    EXPECT_EQ(calc.modified, c.fileWritten ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuerySaveAnswers,
    ::testing::Values(
        SaveAnswerCase{"Cancel", MessageAnswer::kCancel, "part", false, false},
        SaveAnswerCase{"No", MessageAnswer::kNo, "part", true, false},
        SaveAnswerCase{"YesSaved", MessageAnswer::kYes, "part", true, true},
        // Changes would be lost without a word: a "yes" that saved nothing stops the caller.
        SaveAnswerCase{"YesDialogCancelled", MessageAnswer::kYes, std::nullopt, false, false},
        SaveAnswerCase{"YesWriteFailed", MessageAnswer::kYes, "missing-folder/part", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct SaveNameCase {
    const char* typed;
    const char* written;
};

class SaveNames : public CommandTest, public ::testing::WithParamInterface<SaveNameCase> {};

TEST_P(SaveNames, GetTheCalculationExtensionUnlessTheyEndInIt) {
    PickShaft();
    prompts.fileAnswers.push_back(TempPath(GetParam().typed));
    ASSERT_TRUE(commands.SaveCalc());
    const std::string written = TempPath(GetParam().written);
    EXPECT_TRUE(std::filesystem::exists(written));
    EXPECT_EQ(window.calls.back(), "title " + written);
    // The folder to start from next time is the path as confirmed.
    EXPECT_EQ(TuneSettings().csDefaultDir, TempPath(GetParam().typed));
}

INSTANTIATE_TEST_SUITE_P(Names, SaveNames,
                         ::testing::Values(SaveNameCase{"calc", "calc.clc"},
                                           SaveNameCase{"calc.clc", "calc.clc"},
                                           SaveNameCase{"calc.CLC", "calc.CLC.clc"},
                                           SaveNameCase{"calc.clc.txt", "calc.clc.txt.clc"}));

TEST_F(CommandTest, SaveDialogStartsAtTheFileChosenLast) {
    TuneSettings().csDefaultDir = "/drawings/old.clc";
    prompts.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(commands.SaveCalc());
    ASSERT_EQ(prompts.saveRequests.size(), 1u);
    const FileDialogRequest& request = prompts.saveRequests[0];
    EXPECT_EQ(request.filter, "Файлы расчета (*.clc)|*.clc|Все файлы (*.*)|*.*||");
    // A new calculation has no name yet: the dialog offers none, so that no pattern is saved.
    EXPECT_EQ(request.initialName, "");
    EXPECT_EQ(request.defaultExtension, "");
    EXPECT_EQ(request.initialPath, "/drawings/old.clc");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_FALSE(request.fileMustExist);
    // Cancelled: nothing remembered, no title.
    EXPECT_EQ(TuneSettings().csDefaultDir, "/drawings/old.clc");
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(CommandTest, SaveDialogOffersTheFileTheCalculationWasReadFromOrLastSavedTo) {
    ui::ChainCommands opened(calc, window, "/drawings/part.clc");
    PickShaft();
    prompts.fileAnswers.push_back(TempPath("renamed"));
    prompts.fileAnswers.push_back(std::nullopt);
    ASSERT_TRUE(opened.SaveCalc());
    EXPECT_FALSE(opened.SaveCalc());
    ASSERT_EQ(prompts.saveRequests.size(), 2u);
    EXPECT_EQ(prompts.saveRequests[0].initialName, "part.clc");
    EXPECT_EQ(prompts.saveRequests[1].initialName, "renamed.clc");
    // The open dialog keeps offering the pattern.
    std::string path;
    prompts.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(ui::ChooseCalcToOpen(path));
    ASSERT_EQ(prompts.openRequests.size(), 1u);
    EXPECT_EQ(prompts.openRequests[0].initialName, "*.clc");
}

TEST_F(CommandTest, OpenDialogRemembersTheChosenFile) {
    prompts.fileAnswers.push_back(std::string("/drawings/part.clc"));
    std::string path;
    ASSERT_TRUE(ui::ChooseCalcToOpen(path));
    EXPECT_EQ(path, "/drawings/part.clc");
    EXPECT_EQ(TuneSettings().csDefaultDir, "/drawings/part.clc");
    ASSERT_EQ(prompts.openRequests.size(), 1u);
    EXPECT_TRUE(prompts.openRequests[0].fileMustExist);
    EXPECT_FALSE(prompts.openRequests[0].overwritePrompt);
}

// ---- picking

TEST_F(CommandTest, PickingIsBusyAndMinimisesTheFrameWhenAsked) {
    struct BusyProbe : IPickListener {
        std::vector<int> busyAtPoint;
        void RefreshList() override { busyAtPoint.push_back(ui::ToggleBusy(0)); }
        void RebuildReportIfOpen() override {}
    } probe;
    SetPickListener(&probe);
    TuneSettings().bMinimize = 1;
    PickWithCommand(shaft.Steps());
    EXPECT_THAT(probe.busyAtPoint, ElementsAre(1, 1, 1));
    EXPECT_EQ(ui::ToggleBusy(0), 0);
    EXPECT_EQ(calc.links.Size(), 3u);
    EXPECT_THAT(window.calls, ElementsAre("minimize", "fill", "restore"));

    window.calls.clear();
    TuneSettings().bMinimize = 0;
    PickWithCommand({shaft.overall}, 1);
    EXPECT_THAT(window.calls, ElementsAre("fill"));
    EXPECT_EQ(calc.closingKey, KeyOf(shaft.overall));
}

// ---- recalculation and writing back

TEST_F(CommandTest, RecalcWritesTheClosingLinkBackOnlyWhenItSucceeded) {
    TuneSettings().bAutoSave = 1;
    PickWithCommand(shaft.Steps());
    PickWithCommand({shaft.overall}, 1);
    const nimbor::model::DimTextLines before = DimensionText(*drawing, shaft.overall);
    // Without its last step the chain does not close.
    calc.RemoveLink(KeyOf(shaft.step15));
    window.calls.clear();
    commands.Recalc();
    EXPECT_EQ(calc.calculated, 0);
    EXPECT_EQ(DimensionText(*drawing, shaft.overall), before);
    // An open report is rebuilt also after a failure.
    EXPECT_THAT(window.calls, ElementsAre("report", "fill"));
    ASSERT_FALSE(prompts.messages.empty());

    PickWithCommand({shaft.step15});
    commands.Recalc();
    EXPECT_EQ(calc.calculated, 1);
    EXPECT_FALSE(DimensionText(*drawing, shaft.overall) == before);
    EXPECT_EQ(ui::ToggleBusy(0), 0);
}

// The recalculation command tells why a chain cannot be calculated, naming the links at fault;
// the automatic one after a change of the closing link says nothing.
TEST_F(CommandTest, RecalcNamesTheLinksAtFaultAndTheAutomaticOneIsSilent) {
    PickShaft();
    calc.RemoveLink(KeyOf(shaft.step15));
    const std::string overall = calc.links.Find(KeyOf(shaft.overall))->name;
    commands.Recalc();
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{std::string(msg::kChainNotClosed) + overall + "  "});

    prompts.messages.clear();
    TuneSettings().bAutoCalc = 1;
    commands.MakeClosing(KeyOf(shaft.overall));
    EXPECT_EQ(calc.calculated, 0);
    EXPECT_TRUE(prompts.messages.empty());

    calc.closingKey.clear();
    commands.Recalc();
    EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kNoClosingLink});
}

TEST_F(CommandTest, RecalcTakesTheMethodFromTheSettings) {
    PickShaft();
    TuneSettings().nMeth = 1;
    TuneSettings().dt = 5;
    TuneSettings()._dSqL = 6;
    TuneSettings()._csRound = 2;
    TuneSettings().UpdateDerived();
    commands.Recalc();
    ASSERT_EQ(calc.calculated, 1) << ::testing::PrintToString(prompts.messages);
    EXPECT_EQ(calc.resultMethod, 1);
    EXPECT_EQ(calc.distributionText, "Распределение Симпсона");
    EXPECT_EQ(calc.factorText, "2.30");
    // Z = 60 - 20 - 25 - 15: T = 2.3 * sqrt((0.021^2 + 0.15^2 + 0.04^2) / 6), middle -0.0355.
    CChainLink closing;
    calc.GetLinkView(calc.closingKey, closing);
    EXPECT_NEAR(closing.tolerance, 2.3 * std::sqrt((0.021 * 0.021 + 0.15 * 0.15 + 0.04 * 0.04) / 6),
                1e-9);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(CommandTest, ApplyWithoutSelectionWritesNothing) {
    PickShaft();
    commands.Recalc();
    const nimbor::model::DimTextLines before = DimensionText(*drawing, shaft.overall);
    commands.ApplyToDoc("");
    EXPECT_EQ(DimensionText(*drawing, shaft.overall), before);
    commands.ApplyToDoc(calc.closingKey);
    EXPECT_FALSE(DimensionText(*drawing, shaft.overall) == before);
}

// ---- editing

TEST_F(CommandTest, EditIsRefusedOnTheClosingLinkAndWithoutSelection) {
    PickShaft();
    commands.EditLink(calc.closingKey);
    commands.EditLink("");
    EXPECT_TRUE(window.shownTexts.empty());
}

TEST_F(CommandTest, EditConfirmedUnchangedStillMarksTheCalculationChanged) {
    PickShaft();
    commands.Recalc();
    calc.modified = 0;
    const std::string key = KeyOf(shaft.step25);
    window.editAnswer = ui::LinkValueTexts{"25.000", "", "0.100", "-0.050"};
    commands.EditLink(key);
    ASSERT_EQ(window.shownTexts.size(), 1u);
    EXPECT_EQ(window.shownTexts[0].nominal, "25.000");
    EXPECT_EQ(window.shownTexts[0].upper, "0.100");
    EXPECT_EQ(window.shownTexts[0].lower, "-0.050");
    EXPECT_EQ(calc.modified, 1);
    EXPECT_EQ(calc.calculated, 0);
    EXPECT_EQ(calc.hasUserValues, 1);
    // The measured length became an explicit nominal the user fixed.
    EXPECT_DOUBLE_EQ(calc.links.Find(key)->nominal, 25.0);
}

TEST_F(CommandTest, EditWithAFieldTakesItsDeviationsAndIgnoresTypedOnes) {
    PickShaft();
    const std::string key = KeyOf(shaft.step25);
    window.editAnswer = ui::LinkValueTexts{"25", "h7", "0.5", "-0.5"};
    commands.EditLink(key);
    const CChainLink& link = *calc.links.Find(key);
    EXPECT_EQ(link.quality, "h7");
    EXPECT_NEAR(link.upperDev, 0.0, 1e-12);
    EXPECT_NEAR(link.lowerDev, -0.021, 1e-12);
}

TEST_F(CommandTest, EditCancelledChangesNothing) {
    PickShaft();
    calc.modified = 0;
    const std::string key = KeyOf(shaft.step25);
    const double before = calc.links.Find(key)->upperDev;
    commands.EditLink(key);
    EXPECT_EQ(window.shownTexts.size(), 1u);
    EXPECT_EQ(calc.modified, 0);
    EXPECT_EQ(calc.links.Find(key)->upperDev, before);
    EXPECT_TRUE(window.calls.empty() || window.calls.back() != "fill");
}

// ---- deleting, closing, renaming

TEST_F(CommandTest, DeleteIgnoredWhileBusyAndWithoutSelection) {
    PickShaft();
    const size_t count = calc.links.Size();
    ui::ToggleBusy(1);
    commands.DeleteLink(KeyOf(shaft.step20));
    ui::ToggleBusy(1);
    EXPECT_EQ(calc.links.Size(), count);
    commands.DeleteLink("");
    EXPECT_EQ(calc.links.Size(), count);
    EXPECT_EQ(ui::ToggleBusy(0), 0);
}

TEST_F(CommandTest, DeletingTheClosingLinkLeavesNoClosingLink) {
    PickShaft();
    commands.DeleteLink(calc.closingKey);
    EXPECT_TRUE(calc.closingKey.empty());
    EXPECT_EQ(calc.links.Size(), 3u);
    EXPECT_EQ(window.calls.back(), "fill");
}

TEST_F(CommandTest, MakeClosingRecalculatesOnlyWithAutomaticRecalculation) {
    PickShaft();
    const std::string step = KeyOf(shaft.step20);
    commands.MakeClosing(step);
    EXPECT_EQ(calc.closingKey, step);
    EXPECT_EQ(calc.calculated, 0);
    EXPECT_EQ(window.calls.back(), "fill");

    TuneSettings().bAutoCalc = 1;
    commands.MakeClosing(KeyOf(shaft.overall));
    EXPECT_EQ(calc.calculated, 1);
    // Silent: the automatic recalculation reports nothing.
    EXPECT_TRUE(prompts.messages.empty());
}

struct RenameCase {
    const char* typed;
    bool accepted;
    const char* stored;  // the name afterwards
};

class RenameLinks : public CommandTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameLinks, KeepLeadingBlanksDropTrailingOnesAndRefuseCommas) {
    PickShaft();
    calc.modified = 0;
    const std::string key = KeyOf(shaft.step20);
    const std::string before = calc.links.Find(key)->name;
    EXPECT_EQ(commands.RenameLink(key, GetParam().typed), GetParam().accepted);
    const std::string expected = GetParam().accepted ? GetParam().stored : before;
    EXPECT_EQ(calc.links.Find(key)->name, expected);
    EXPECT_EQ(calc.modified, 0);
    if (GetParam().accepted) {
        EXPECT_TRUE(prompts.messages.empty());
    } else {
        EXPECT_THAT(prompts.messages, ElementsAre(std::string(res::kCommaInNameMessage)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, RenameLinks,
    ::testing::Values(RenameCase{"  X  ", true, "  X"}, RenameCase{"   ", true, ""},
                      RenameCase{"Вал\t\n", true, "Вал"}, RenameCase{"A1", true, "A1"},
                      RenameCase{"A,1", false, ""}, RenameCase{",", false, ""}));

// ---- showing

TEST_F(CommandTest, ShowMarksTheTaggedObject) {
    PickShaft();
    commands.ShowLink(KeyOf(shaft.step25));
    EXPECT_TRUE(drawing->FindObject(shaft.step25)->selected ||
                drawing->FindObject(shaft.step25)->lit);
    EXPECT_EQ(ui::ToggleBusy(0), 0);
}

TEST_F(CommandTest, ShowAsksForANewObjectWhenTheTaggedOneIsGone) {
    PickShaft();
    const std::string key = KeyOf(shaft.step25);
    const std::string name = calc.links.Find(key)->name;
    drawing->RemoveObject(shaft.step25);
    const int replacement = AddHorizontalDimension(
        *drawing, 20, 45, 50, TextLines(kTextAuto | kTextDev, {"+0,1", "-0,05"}));
    const nimbor::model::Point at = ClickPointOf(*drawing, replacement);
    driver.QueuePoint(at.x, at.y);
    commands.ShowLink(key);
    // The link now stands for the new object and keeps its name.
    EXPECT_EQ(calc.links.Size(), 4u);
    EXPECT_EQ(calc.links.Find(KeyOf(replacement))->name, name);
    EXPECT_EQ(ui::ToggleBusy(0), 0);
}

}  // namespace
}  // namespace dimchain::testing
