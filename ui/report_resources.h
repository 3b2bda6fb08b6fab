// The report window's resources: its menu (4044), its document string and its icon.
#pragma once

#include <wx/defs.h>

#include "res/report_strings.h"

namespace dimchain::res {

inline constexpr int kReportResourceId = 4044;

// Commands of menu 4044. Their resource numbers (57603 save, 57607 print, 32785 exit, 57635 cut,
// 57634 copy, 57637 paste, 57632 clear, 57642 select all, 57696 font, 57636 find) lie above the
// toolkit's highest command id, so the menu carries the toolkit's own ids for the same commands.
enum ReportCommand : int {
    kReportSave = wxID_SAVE,
    kReportPrint = wxID_PRINT,
    kReportExit = wxID_CLOSE,
    kReportCut = wxID_CUT,
    kReportCopy = wxID_COPY,
    kReportPaste = wxID_PASTE,
    kReportClear = wxID_CLEAR,
    kReportSelectAll = wxID_SELECTALL,
    kReportFont = wxID_SELECT_FONT,
    kReportFind = wxID_FIND,
};

struct ReportMenuItem {
    int command;  // 0: a separator
    const char* text;
};

inline constexpr ReportMenuItem kReportFileMenu[] = {
    {kReportSave, "Сохранить"}, {kReportPrint, "Печать"}, {0, ""}, {kReportExit, "Выход"}};
inline constexpr ReportMenuItem kReportEditMenu[] = {{kReportCut, "Вырезать"},
                                                     {kReportCopy, "Копировать"},
                                                     {kReportPaste, "Вставить"},
                                                     {kReportClear, "Удалить"},
                                                     {0, ""},
                                                     {kReportSelectAll, "Выделить все"},
                                                     {0, ""},
                                                     {kReportFont, "Шрифт"},
                                                     {0, ""},
                                                     {kReportFind, "Найти"}};
inline constexpr const char* kReportFileMenuTitle = "Файл";
inline constexpr const char* kReportEditMenuTitle = "Редактор";

inline constexpr int kReportWidth = 800;
inline constexpr int kReportHeight = 350;
inline constexpr int kReportFontPoints = 10;
// Half an inch, in the tenths of a millimetre the printout takes.
inline constexpr int kReportMarginTenthsMm = 127;

// Bitmap 4061, the window's small icon: a sheet of text.
inline constexpr const char* kReportIconSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
<path d="M3 1.5 H10 L13 4.5 V14.5 H3 Z" fill="#fff" stroke="#000"/>
<path d="M5 6 H11 M5 8.5 H11 M5 11 H9" stroke="#0040c0"/>
</svg>)";

}  // namespace dimchain::res
