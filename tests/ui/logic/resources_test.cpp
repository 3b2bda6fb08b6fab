#include <gtest/gtest.h>

#include <set>

#include "res/tool_images.h"
#include "ui/logic/column_widths.h"
#include "ui/logic/command_table.h"
#include "ui/logic/frame_title.h"
#include "ui/logic/toolkit_ids.h"

namespace dimchain {
namespace {

TEST(FrameTitle, NamesTheCalculationByItsFileNamePart) {
    const std::string base = "Библиотека расчета размерных цепей";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Новый расчет", base + " - [Новый расчет]"},
        {"/home/user/parts/part.clc", base + " - [part.clc]"},
        {"C:\\parts\\part.clc", base + " - [part.clc]"},
        {"part.clc", base + " - [part.clc]"},
    };
    for (const auto& [name, title] : cases) {
        EXPECT_EQ(ui::FrameTitle(base, name), title) << name;
    }
}

TEST(CommandTable, ToolBarHoldsFourteenButtonsWithPromptsAndTips) {
    const std::vector<int> layout = ui::ToolBarLayout();
    std::vector<int> buttons;
    for (int id : layout) {
        if (id != ui::kSeparator) {
            buttons.push_back(id);
        }
    }
    ASSERT_EQ(layout.size(), 17u);
    ASSERT_EQ(buttons.size(), 14u);
    EXPECT_EQ(layout[3], ui::kSeparator);
    EXPECT_EQ(layout[10], ui::kSeparator);
    // The analysis after its own separator, behind the help.
    EXPECT_EQ(layout[15], ui::kSeparator);
    EXPECT_EQ(layout[16], res::ID_CALC_ANALYSIS);
    for (int id : buttons) {
        const ui::CommandDeclaration* command = ui::FindCommand(id);
        ASSERT_NE(command, nullptr) << id;
        EXPECT_STRNE(command->prompt, "") << id;
        EXPECT_STRNE(command->toolTip, "") << id;
    }
    EXPECT_EQ(ui::CommandString(res::ID_LINK_EDIT),
              "Редактирование указанного звена\nРедактировать звено");
    EXPECT_EQ(ui::CommandString(res::ID_LINK_SHOW), "Подсветить выделенное звено в документе");
}

TEST(CommandTable, ContextMenuOffersTheListCommandsInOrder) {
    std::vector<int> ids;
    for (const ui::MenuItem& item : ui::MenuItems(res::kMenuChainList)) {
        ids.push_back(item.id);
    }
    using namespace res;
    using namespace ui;
    EXPECT_EQ(ids, (std::vector<int>{-1, ID_LINK_DELETE, ID_LINK_SHOW, kSeparator, ID_LINK_RENAME,
                                     ID_LINK_EDIT, ID_DOC_REFRESH, ID_DOC_APPLY, kSeparator,
                                     ID_LINK_MAKECLOSING, ID_CALC_RECALC, -2}));
    EXPECT_STREQ(MenuItems(kMenuChainList)[6].text, "Обновить данные ");
}

TEST(ToolImages, AreSixteenUnitSvgDocumentsAllDifferent) {
    std::set<std::string> seen;
    for (int id : ui::ToolBarLayout()) {
        if (id == ui::kSeparator) {
            continue;
        }
        const char* svg = res::ToolImageSvg(ui::FindCommand(id)->image);
        ASSERT_NE(svg, nullptr) << id;
        const std::string text = svg;
        EXPECT_NE(text.find("viewBox=\"0 0 16 16\""), std::string::npos);
        EXPECT_EQ(text.rfind("</svg>"), text.size() - 6);
        EXPECT_TRUE(seen.insert(text).second) << "two buttons share a picture";
    }
}

TEST(ToolkitIds, EveryCommandGetsADistinctIdTheToolkitTakesAndMapsBack) {
    std::set<int> given;
    for (const ui::CommandDeclaration& command : ui::Commands()) {
        const int id = ui::ToolkitId(command.id);
        EXPECT_GE(id, 0) << command.id;
        EXPECT_LT(id, ui::kToolkitIdLimit) << command.id;
        EXPECT_TRUE(given.insert(id).second) << command.id << " shares id " << id;
        EXPECT_EQ(ui::CommandOfToolkitId(id), command.id);
    }
}

TEST(ToolkitIds, NumbersTheToolkitTakesStayAndOthersPassUnchanged) {
    for (int command : {res::ID_CALC_NEW, res::ID_CALC_SAVE, res::ID_CALC_SETTINGS}) {
        EXPECT_EQ(ui::ToolkitId(command), command);
    }
    // Ids that stand for no command reach the handlers as they came.
    for (int id :
         {0, 5000, ui::kFirstMappedToolkitId - 1, ui::kFirstMappedToolkitId + 100, 40000}) {
        EXPECT_EQ(ui::CommandOfToolkitId(id), id) << id;
    }
}

TEST(ColumnWidths, FollowTheFontAndNeverCutTheHeader) {
    struct Case {
        int design;
        double average;
        int header;
        int width;
    };
    const std::vector<Case> cases = {
        {100, 6.0 / 1.2, 0, 100},  // the font the table was made for
        {100, 7.5, 0, 150},        // wider letters, Cyrillic widened as in the dialogs
        {100, 7.5, 170, 170},      // a header that needs more than the scaled width
        {90, 4.0, 0, 90},          // a narrower font keeps the table's width
        {50, 0.0, 60, 60},         // no measure of the font: the header decides
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::ColumnWidth(c.design, c.average, c.header), c.width)
            << c.design << " " << c.average << " " << c.header;
    }
}

}  // namespace
}  // namespace dimchain
