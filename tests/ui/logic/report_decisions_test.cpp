#include "ui/logic/report_decisions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"
#include "tests/ui/support/file_prompts.h"

namespace dimchain::ui {
namespace {

using testing::FilePrompts;
using testing::ReadFileBytes;
using testing::ScratchDir;
using testing::WriteFileBytes;

// The window's text: what it shows and whether the user changed it.
struct FakePage : IReportPage {
    std::string text = "Отчет\tстрока\n";
    bool changed = false;
    int savedMarks = 0;

    std::string Text() const override { return text; }
    bool IsChanged() const override { return changed; }
    void MarkSaved() override {
        changed = false;
        ++savedMarks;
    }
};

TEST(ReportDecisionsTest, SaveDialogAsksForATextFileAndAboutOverwriting) {
    const FileDialogRequest request = ReportSaveDialog();
    EXPECT_EQ(request.filter, "Текстовые файлы (*.txt)|*.txt");
    EXPECT_EQ(request.defaultExtension, ".txt");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_FALSE(request.fileMustExist);
    EXPECT_EQ(request.initialName, "");
}

TEST(ReportDecisionsTest, ExtensionIsAddedOnlyToANameWithout) {
    struct Case {
        const char* chosen;
        const char* saved;
    };
    const Case cases[] = {
        {"/home/u/report", "/home/u/report.txt"},
        {"/home/u/report.txt", "/home/u/report.txt"},
        {"/home/u/report.log", "/home/u/report.log"},
        {"/home/u.d/report", "/home/u.d/report.txt"},  // a dot in a folder is no extension
        {"/home/u/.report", "/home/u/.report.txt"},    // nor is a hidden name's first dot
        {"report", "report.txt"},
        {"/home/u/отчет", "/home/u/отчет.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithReportExtension(c.chosen), c.saved) << c.chosen;
    }
}

TEST(ReportDecisionsTest, CaptionAndQuestionNameTheFileOnceSaved) {
    struct Case {
        const char* path;
        const char* caption;
        const char* question;
    };
    const Case cases[] = {
        {"", "Отчет", "Сохранить изменения в Отчет?"},
        {"/tmp/a/closing.txt", "closing.txt - Отчет", "Сохранить изменения в closing.txt?"},
        {"/tmp/отчет 1.txt", "отчет 1.txt - Отчет", "Сохранить изменения в отчет 1.txt?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportCaption(c.path), c.caption) << c.path;
        EXPECT_EQ(SaveChangesQuestion(c.path), c.question) << c.path;
    }
}

TEST(ReportDecisionsTest, EachAnswerHasItsStep) {
    EXPECT_EQ(StepForAnswer(MessageAnswer::kYes), CloseStep::kSaveThenClose);
    EXPECT_EQ(StepForAnswer(MessageAnswer::kNo), CloseStep::kClose);
    EXPECT_EQ(StepForAnswer(MessageAnswer::kCancel), CloseStep::kStay);
    EXPECT_EQ(StepForAnswer(MessageAnswer::kOk), CloseStep::kStay);
}

class ReportFileTest : public ::testing::Test {
protected:
    FilePrompts prompts;
    FakePage page;
    ReportFile file;
    ScratchDir dir;
};

TEST_F(ReportFileTest, FirstSaveAsksForAFileLaterSavesReuseIt) {
    prompts.fileAnswers.push_back(dir.File("report"));
    page.changed = true;
    ASSERT_TRUE(file.Save(page));
    ASSERT_EQ(prompts.saveRequests.size(), 1u);
    EXPECT_EQ(prompts.saveRequests[0].filter, ReportSaveDialog().filter);
    EXPECT_EQ(file.Path(), dir.File("report.txt"));
    EXPECT_EQ(ReadFileBytes(dir.File("report.txt")), page.text);
    EXPECT_FALSE(page.changed);

    page.text += "правка\n";
    page.changed = true;
    ASSERT_TRUE(file.Save(page));
    EXPECT_EQ(prompts.saveRequests.size(), 1u) << "no second dialog";
    EXPECT_EQ(ReadFileBytes(dir.File("report.txt")), page.text);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ReportFileTest, CancelledDialogSavesNothing) {
    prompts.fileAnswers.push_back(std::nullopt);
    page.changed = true;
    EXPECT_FALSE(file.Save(page));
    EXPECT_EQ(file.Path(), "");
    EXPECT_TRUE(page.changed);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ReportFileTest, FailedWriteIsToldAndKeepsTheOldFileAndTheChange) {
    const std::string path = dir.File("missing/folder/report.txt");
    page.changed = true;
    EXPECT_FALSE(file.SaveAs(page, path));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], "Не удалось сохранить отчет в файл " + path);
    EXPECT_TRUE(page.changed);
    EXPECT_EQ(page.savedMarks, 0);
    EXPECT_EQ(file.Path(), "") << "a later save asks for a file again";

    // A protected file keeps what it held.
    const std::string kept = dir.File("kept.txt");
    WriteFileBytes(kept, "старый отчет\n");
    ASSERT_EQ(::chmod(kept.c_str(), 0444), 0);
    EXPECT_FALSE(file.SaveAs(page, kept));
    EXPECT_EQ(ReadFileBytes(kept), "старый отчет\n");
    EXPECT_EQ(prompts.messages.size(), 2u);
}

struct CloseCase {
    int closePrompt;
    bool changed;
    std::optional<MessageAnswer> answer;    // none: no question expected
    std::optional<std::string> fileAnswer;  // the file dialog's answer after Yes, if asked
    bool mayClose;
    bool savedToFile;
};

class ReportCloseDecisionTest : public ReportFileTest,
                                public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ReportCloseDecisionTest, AsksOnlyWhenTheSettingsWantItAndDoesWhatTheAnswerSays) {
    const CloseCase c = GetParam();
    page.changed = c.changed;
    if (c.answer) {
        prompts.answers.push_back(*c.answer);
    }
    if (c.fileAnswer) {
        prompts.fileAnswers.push_back(dir.File(*c.fileAnswer));
    } else {
        prompts.fileAnswers.push_back(std::nullopt);
    }
    EXPECT_EQ(file.MayClose(page, c.closePrompt), c.mayClose);
    if (c.answer) {
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0], "Сохранить изменения в Отчет?");
    } else {
        EXPECT_TRUE(prompts.messages.empty());
    }
    const bool asked = c.answer == MessageAnswer::kYes;
    EXPECT_EQ(prompts.saveRequests.size(), asked ? 1u : 0u);
    EXPECT_EQ(!ReadFileBytes(dir.File("closing.txt")).empty(), c.savedToFile);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReportCloseDecisionTest,
                         ::testing::Values(
                             // Without the setting nothing is asked, changed or not.
                             CloseCase{0, true, std::nullopt, std::nullopt, true, false},
                             // An unchanged report goes without a question.
                             CloseCase{1, false, std::nullopt, std::nullopt, true, false},
                             CloseCase{1, true, MessageAnswer::kNo, std::nullopt, true, false},
                             CloseCase{1, true, MessageAnswer::kCancel, std::nullopt, false, false},
                             CloseCase{1, true, MessageAnswer::kYes, std::string("closing"), true,
                                       true},
                             // Yes, then no file chosen: the report stays, nothing is lost.
                             CloseCase{1, true, MessageAnswer::kYes, std::nullopt, false, false}));

TEST_F(ReportFileTest, SavedReportNamesItsFileInTheQuestionAndSavesThereWithoutADialog) {
    ASSERT_TRUE(file.SaveAs(page, dir.File("closing.txt")));
    page.text = "изменено\n";
    page.changed = true;
    prompts.answers.push_back(MessageAnswer::kYes);
    EXPECT_TRUE(file.MayClose(page, 1));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], "Сохранить изменения в closing.txt?");
    EXPECT_TRUE(prompts.saveRequests.empty());
    EXPECT_EQ(ReadFileBytes(dir.File("closing.txt")), "изменено\n");
}

}  // namespace
}  // namespace dimchain::ui
