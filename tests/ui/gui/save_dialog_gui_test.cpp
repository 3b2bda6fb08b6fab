// The save dialog of a calculation as the running library opens it: the name it offers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/filedlg.h>

#include "res/ids.h"
#include "tests/ui/support/gui_host.h"

namespace dimchain::testing {
namespace {

using namespace res;

class SaveDialogTest : public GuiHostTest {
protected:
    // Answers the next file dialog with `path` (Cancel when empty), noting the name it offered.
    void AnswerFile(const std::string& path) {
        DialogAnswer answer{path.empty() ? wxID_CANCEL : wxID_OK, path, [this](wxDialog& dialog) {
                                if (auto* files = dynamic_cast<wxFileDialog*>(&dialog)) {
                                    offered.push_back(files->GetFilename().utf8_string());
                                }
                            }};
        answers.answers.push_back(answer);
    }

    std::vector<std::string> offered;
};

TEST_F(SaveDialogTest, OffersNoNameForANewCalculationAndTheFileNameOfAnOpenedOne) {
    const std::string file = settingsDir + "/part.clc";
    RunLibrary([&] {
        Command(ID_CALC_NEW);
        QueuePicks(shaft.Steps());
        Command(ID_LINK_ADD);
        AnswerFile("");
        Command(ID_CALC_SAVE);
        AnswerFile(file);
        Command(ID_CALC_SAVE);
        // Saved again: the dialog offers the file just written.
        AnswerFile("");
        Command(ID_CALC_SAVE);
        Command(ID_CALC_NEW);
        AnswerFile(file);
        Command(ID_CALC_OPEN);
        AnswerFile("");
        Command(ID_CALC_SAVE);
        EXPECT_TRUE(CloseMain());
    });
    EXPECT_EQ(answers.unanswered, 0);
    // The open dialog in between offers the pattern of calculation files.
    EXPECT_THAT(offered, ::testing::ElementsAre("", "", "part.clc", "*.clc", "part.clc"));
    EXPECT_THAT(answers.fileWildcards,
                ::testing::Each(std::string("Файлы расчета (*.clc)|*.clc|Все файлы (*.*)|*.*")));
}

}  // namespace
}  // namespace dimchain::testing
