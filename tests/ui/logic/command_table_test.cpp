#include "ui/logic/command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "res/ids.h"
#include "res/tool_images.h"
#include "ui/logic/command_rules.h"

namespace dimchain::ui {
namespace {

using namespace res;

// Records which handler a declaration runs.
class RecordingHandlers : public ICommandHandlers {
public:
    std::string ran;
    void NewCalc() override { ran += "NewCalc"; }
    void OpenCalc() override { ran += "OpenCalc"; }
    void SaveCalc() override { ran += "SaveCalc"; }
    void AddLinks() override { ran += "AddLinks"; }
    void PickClosing() override { ran += "PickClosing"; }
    void EditLink() override { ran += "EditLink"; }
    void DeleteLink() override { ran += "DeleteLink"; }
    void RefreshFromDoc() override { ran += "RefreshFromDoc"; }
    void ApplyToDoc() override { ran += "ApplyToDoc"; }
    void Recalc() override { ran += "Recalc"; }
    void Report() override { ran += "Report"; }
    void Settings() override { ran += "Settings"; }
    void Help() override { ran += "Help"; }
    void ShowLink() override { ran += "ShowLink"; }
    void MakeClosing() override { ran += "MakeClosing"; }
    void RenameLink() override { ran += "RenameLink"; }
    void Analysis() override { ran += "Analysis"; }
};

TEST(CommandDeclarations, EachCommandRunsItsOwnHandler) {
    const std::map<int, std::string> expected = {
        {ID_CALC_NEW, "NewCalc"},
        {ID_CALC_OPEN, "OpenCalc"},
        {ID_CALC_SAVE, "SaveCalc"},
        {ID_LINK_ADD, "AddLinks"},
        {ID_LINK_PICKCLOSING, "PickClosing"},
        {ID_LINK_EDIT, "EditLink"},
        {ID_LINK_DELETE, "DeleteLink"},
        {ID_DOC_REFRESH, "RefreshFromDoc"},
        {ID_DOC_APPLY, "ApplyToDoc"},
        {ID_CALC_RECALC, "Recalc"},
        {ID_CALC_REPORT, "Report"},
        {ID_CALC_SETTINGS, "Settings"},
        {ID_HELP_FINDER, "Help"},
        {ID_LINK_SHOW, "ShowLink"},
        {ID_LINK_MAKECLOSING, "MakeClosing"},
        {ID_LINK_RENAME, "RenameLink"},
        {ID_CALC_ANALYSIS, "Analysis"},
    };
    ASSERT_EQ(Commands().size(), expected.size());
    for (const CommandDeclaration& command : Commands()) {
        ASSERT_NE(command.handler, nullptr) << command.id;
        RecordingHandlers handlers;
        (handlers.*(command.handler))();
        ASSERT_EQ(expected.count(command.id), 1u) << command.id;
        EXPECT_EQ(handlers.ran, expected.at(command.id)) << command.id;
    }
}

TEST(CommandDeclarations, NumbersAndButtonPlacesAreUniqueAndButtonsHaveTheirPictures) {
    std::set<int> numbers;
    std::set<int> slots;
    std::set<std::string> pictures;
    for (const CommandDeclaration& command : Commands()) {
        EXPECT_TRUE(numbers.insert(command.id).second) << command.id << " declared twice";
        EXPECT_EQ(FindCommand(command.id), &command);
        EXPECT_STRNE(command.prompt, "") << command.id;
        if (command.tool.position < 0) {
            EXPECT_EQ(command.image, ToolImageId::kNone) << command.id << " has no button";
            continue;
        }
        EXPECT_TRUE(slots.insert(command.tool.position).second)
            << command.id << " shares tool bar place " << command.tool.position;
        EXPECT_STRNE(command.toolTip, "") << command.id;
        const char* svg = ToolImageSvg(command.image);
        ASSERT_NE(svg, nullptr) << command.id << " names no picture";
        EXPECT_TRUE(pictures.insert(svg).second) << command.id << " shares a picture";
    }
    // The buttons fill their places without a gap.
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(*slots.begin(), 0);
    EXPECT_EQ(*slots.rbegin(), static_cast<int>(slots.size()) - 1);
    EXPECT_EQ(FindCommand(12345), nullptr);
    EXPECT_EQ(ToolImageSvg(ToolImageId::kNone), nullptr);
}

TEST(CommandDeclarations, ToolBarKeepsItsOrderAndSeparators) {
    EXPECT_EQ(ToolBarLayout(),
              (std::vector<int>{ID_CALC_NEW, ID_CALC_OPEN, ID_CALC_SAVE, kSeparator, ID_LINK_ADD,
                                ID_LINK_PICKCLOSING, ID_LINK_EDIT, ID_LINK_DELETE, ID_DOC_REFRESH,
                                ID_DOC_APPLY, kSeparator, ID_CALC_RECALC, ID_CALC_REPORT,
                                ID_CALC_SETTINGS, ID_HELP_FINDER, kSeparator, ID_CALC_ANALYSIS}));
}

// Every item of a menu names a declared command once, and each submenu's places are distinct.
TEST(CommandDeclarations, MenusNameDeclaredCommandsOnce) {
    for (int menu : {kMenuMain, kMenuChainList}) {
        std::set<int> seen;
        int depth = 0;
        for (const MenuItem& item : MenuItems(menu)) {
            if (item.id == kSubmenuOpen) {
                EXPECT_EQ(depth++, 0) << menu;
            } else if (item.id == kSubmenuClose) {
                EXPECT_EQ(--depth, 0) << menu;
            } else if (item.id != kSeparator) {
                EXPECT_NE(FindCommand(item.id), nullptr) << menu << " " << item.id;
                EXPECT_STRNE(item.text, "") << item.id;
                EXPECT_TRUE(seen.insert(item.id).second)
                    << menu << " holds " << item.id << " twice";
            }
        }
        EXPECT_EQ(depth, 0) << menu;
    }
    for (auto place : {&CommandDeclaration::mainMenu, &CommandDeclaration::contextMenu}) {
        std::set<std::tuple<int, int>> places;
        for (const CommandDeclaration& command : Commands()) {
            const MenuPlace& p = command.*place;
            if (p.text != nullptr) {
                EXPECT_TRUE(places.insert({p.submenu, p.position}).second) << command.id;
            }
        }
    }
    EXPECT_TRUE(MenuItems(4001).empty());
}

TEST(CommandDeclarations, MainMenuKeepsItsSubmenusAndItems) {
    std::vector<std::pair<int, std::string>> items;
    for (const MenuItem& item : MenuItems(kMenuMain)) {
        items.emplace_back(item.id, item.text);
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {kSubmenuOpen, "&Расчет"},
        {ID_CALC_NEW, "&Новый расчет"},
        {ID_CALC_OPEN, "&Открыть расчет..."},
        {ID_CALC_SAVE, "&Сохранить расчет..."},
        {kSeparator, ""},
        {ID_CALC_RECALC, "&Пересчитать"},
        {ID_CALC_REPORT, "О&тчет"},
        {ID_CALC_SETTINGS, "Н&астройка..."},
        {kSubmenuClose, ""},
        {kSubmenuOpen, "&Звено"},
        {ID_LINK_ADD, "&Добавить звено"},
        {ID_LINK_PICKCLOSING, "&Замыкающее звено"},
        {ID_LINK_EDIT, "&Редактировать звено"},
        {ID_LINK_DELETE, "&Удалить звено"},
        {ID_DOC_REFRESH, "О&бновить из документа"},
        {ID_DOC_APPLY, "&Изменить в документ"},
        {kSubmenuClose, ""},
        {kSubmenuOpen, "&Справка"},
        {ID_HELP_FINDER, "&Вызов справки"},
        {kSubmenuClose, ""},
    };
    EXPECT_EQ(items, expected);
}

// Every command the tool bar or a menu offers can be enabled by its rule, and the key runs the
// delete command.
TEST(CommandDeclarations, OfferedCommandsHaveRulesThatCanEnableThem) {
    CommandContext everything{false, true, 3, true, false, true};
    for (const CommandDeclaration& command : Commands()) {
        EXPECT_TRUE(IsCommandEnabled(command.id, everything)) << command.id;
    }
    ASSERT_NE(CommandOfKey(CommandKey::kDelete), nullptr);
    EXPECT_EQ(CommandOfKey(CommandKey::kDelete)->id, ID_LINK_DELETE);
    EXPECT_EQ(CommandOfKey(CommandKey::kNone), nullptr);
}

}  // namespace
}  // namespace dimchain::ui
