#include "ui/logic/command_table.h"

#include <algorithm>
#include <iterator>

namespace dimchain::ui {

namespace {

using H = ICommandHandlers;
using Image = res::ToolImageId;
using Rule = EnableRule;
constexpr ToolSlot kNoButton{};
constexpr MenuPlace kNotInMenu{};

// A command's place in a menu's order, with a separator before it when `separatorBefore`.
std::vector<const CommandDeclaration*> InMenuOrder(MenuPlace CommandDeclaration::*menu,
                                                   int submenu) {
    std::vector<const CommandDeclaration*> items;
    for (const CommandDeclaration& command : Commands()) {
        const MenuPlace& place = command.*menu;
        if (place.text != nullptr && place.submenu == submenu) {
            items.push_back(&command);
        }
    }
    std::stable_sort(items.begin(), items.end(), [menu](const auto* a, const auto* b) {
        return (a->*menu).position < (b->*menu).position;
    });
    return items;
}

void AppendSubmenu(std::vector<MenuItem>& items, const char* caption,
                   MenuPlace CommandDeclaration::*menu, int submenu) {
    items.push_back({kSubmenuOpen, caption});
    for (const CommandDeclaration* command : InMenuOrder(menu, submenu)) {
        const MenuPlace& place = command->*menu;
        if (place.separatorBefore) {
            items.push_back({kSeparator, ""});
        }
        items.push_back({command->id, place.text});
    }
    items.push_back({kSubmenuClose, ""});
}

std::vector<MenuItem> MainMenu() {
    std::vector<MenuItem> items;
    for (int submenu = 0; submenu < static_cast<int>(std::size(kMainSubmenus)); ++submenu) {
        AppendSubmenu(items, kMainSubmenus[submenu], &CommandDeclaration::mainMenu, submenu);
    }
    return items;
}

std::vector<MenuItem> ContextMenu() {
    std::vector<MenuItem> items;
    AppendSubmenu(items, "", &CommandDeclaration::contextMenu, 0);
    return items;
}

}  // namespace

const std::vector<CommandDeclaration>& Commands() {
    using namespace res;
    // clang-format off
    static const std::vector<CommandDeclaration> table = {
        {ID_CALC_NEW, "Новый расчет", "Новый расчет", Image::kNewCalc, {0, false},
         {"&Новый расчет", 0, 0, false}, kNotInMenu,
         Rule::kAlways, CommandKey::kNone, &H::NewCalc},
        {ID_CALC_OPEN, "Открыть расчет", "Открыть расчет", Image::kOpenCalc, {1, false},
         {"&Открыть расчет...", 0, 1, false}, kNotInMenu,
         Rule::kAlways, CommandKey::kNone, &H::OpenCalc},
        {ID_CALC_SAVE, "Сохранить расчет", "Сохранить расчет", Image::kSaveCalc, {2, false},
         {"&Сохранить расчет...", 0, 2, false}, kNotInMenu,
         Rule::kWithCalc, CommandKey::kNone, &H::SaveCalc},
        {ID_LINK_ADD, "Добавить звено", "Добавить звено", Image::kDimension, {3, true},
         {"&Добавить звено", 1, 0, false}, kNotInMenu,
         Rule::kWithCalc, CommandKey::kNone, &H::AddLinks},
        {ID_LINK_PICKCLOSING, "Замыкающее звено", "Замыкающее звено", Image::kClosingDimension,
         {4, false}, {"&Замыкающее звено", 1, 1, false}, kNotInMenu,
         Rule::kWithCalc, CommandKey::kNone, &H::PickClosing},
        {ID_LINK_EDIT, "Редактирование указанного звена", "Редактировать звено", Image::kEditLink,
         {5, false}, {"&Редактировать звено", 1, 2, false}, {"Редактировать звено", 0, 3, false},
         Rule::kWithOtherSelection, CommandKey::kNone, &H::EditLink},
        {ID_LINK_DELETE, "Удалить выделенное звено из расчета", "Удалить звено",
         Image::kDeleteLink, {6, false}, {"&Удалить звено", 1, 3, false}, {"Удалить", 0, 0, false},
         Rule::kWithSelection, CommandKey::kDelete, &H::DeleteLink},
        {ID_DOC_REFRESH, "Обновить данные из документа", "Обновить из документа",
         Image::kRefreshFromDoc, {7, false}, {"О&бновить из документа", 1, 4, false},
         {"Обновить данные ", 0, 4, false},
         Rule::kWithLinks, CommandKey::kNone, &H::RefreshFromDoc},
        {ID_DOC_APPLY, "Внесение изменения в документ", "Изменить в документ", Image::kApplyToDoc,
         {8, false}, {"&Изменить в документ", 1, 5, false}, {"Изменить в документ", 0, 5, false},
         Rule::kWithSelection, CommandKey::kNone, &H::ApplyToDoc},
        {ID_CALC_RECALC, "Вычисление замыкающего звена", "Пересчитать", Image::kRecalc,
         {9, true}, {"&Пересчитать", 0, 3, true}, {"Пересчитать", 0, 7, false},
         Rule::kWithLinks, CommandKey::kNone, &H::Recalc},
        {ID_CALC_REPORT, "Формирование отчета", "Отчет", Image::kReport, {10, false},
         {"О&тчет", 0, 4, false}, kNotInMenu,
         Rule::kWithLinks, CommandKey::kNone, &H::Report},
        {ID_CALC_SETTINGS, "Настройка расчета размерной цепи", "Настройка", Image::kSettings,
         {11, false}, {"Н&астройка...", 0, 5, false}, kNotInMenu,
         Rule::kAlways, CommandKey::kNone, &H::Settings},
        {ID_HELP_FINDER, "Вызов справки", "Справка", Image::kHelp, {12, false},
         {"&Вызов справки", 2, 0, false}, kNotInMenu,
         Rule::kAlways, CommandKey::kNone, &H::Help},
        {ID_CALC_ANALYSIS, "Анализ размерной цепи: вклад звеньев, моделирование, обратная задача",
         "Анализ цепи", Image::kAnalysis, {13, true}, kNotInMenu, kNotInMenu,
         Rule::kWhenCalculated, CommandKey::kNone, &H::Analysis},
        {ID_LINK_SHOW, "Подсветить выделенное звено в документе", "", Image::kNone, kNoButton,
         kNotInMenu, {"Показать звено", 0, 1, false},
         Rule::kWithSelection, CommandKey::kNone, &H::ShowLink},
        {ID_LINK_MAKECLOSING, "Сделать выделенное звено замыкающим", "", Image::kNone, kNoButton,
         kNotInMenu, {"Замыкающее звено", 0, 6, true},
         Rule::kWithSelection, CommandKey::kNone, &H::MakeClosing},
        {ID_LINK_RENAME, "Переименование указанного звена", "Переименовать звено", Image::kNone,
         kNoButton, kNotInMenu, {"Переименовать звено", 0, 2, true},
         Rule::kWithSelection, CommandKey::kNone, &H::RenameLink},
    };
    // clang-format on
    return table;
}

const CommandDeclaration* FindCommand(int id) {
    for (const CommandDeclaration& command : Commands()) {
        if (command.id == id) {
            return &command;
        }
    }
    return nullptr;
}

const CommandDeclaration* CommandOfKey(CommandKey key) {
    if (key == CommandKey::kNone) {
        return nullptr;
    }
    for (const CommandDeclaration& command : Commands()) {
        if (command.key == key) {
            return &command;
        }
    }
    return nullptr;
}

std::string CommandString(int id) {
    const CommandDeclaration* command = FindCommand(id);
    if (command == nullptr) {
        return {};
    }
    std::string s = command->prompt;
    if (*command->toolTip != '\0') {
        s += '\n';
        s += command->toolTip;
    }
    return s;
}

std::vector<int> ToolBarLayout() {
    std::vector<const CommandDeclaration*> buttons;
    for (const CommandDeclaration& command : Commands()) {
        if (command.tool.position >= 0) {
            buttons.push_back(&command);
        }
    }
    std::stable_sort(buttons.begin(), buttons.end(), [](const auto* a, const auto* b) {
        return a->tool.position < b->tool.position;
    });
    std::vector<int> layout;
    for (const CommandDeclaration* button : buttons) {
        if (button->tool.separatorBefore) {
            layout.push_back(kSeparator);
        }
        layout.push_back(button->id);
    }
    return layout;
}

const std::vector<MenuItem>& MenuItems(int menuId) {
    // Menu 4000 is the frame's menu resource; the frame removes its menu bar, so it only keeps
    // every command reachable by number.
    static const std::vector<MenuItem> main = MainMenu();
    static const std::vector<MenuItem> context = ContextMenu();
    static const std::vector<MenuItem> none;
    if (menuId == res::kMenuMain) {
        return main;
    }
    return menuId == res::kMenuChainList ? context : none;
}

}  // namespace dimchain::ui
