// The report window's texts that its toolkit-free decisions need: document string 4044 (window
// title, file filter name, default extension) and its messages.
#pragma once

namespace dimchain::res {

inline constexpr const char* kReportWindowTitle = "Отчет";
inline constexpr const char* kReportFilterName = "Текстовые файлы (*.txt)";
inline constexpr const char* kReportExtension = ".txt";

// The question before a changed report is closed or replaced, around the report's name.
inline constexpr const char* kReportSaveQuestionStart = "Сохранить изменения в ";
inline constexpr const char* kReportSaveQuestionEnd = "?";
// A save that did not reach the disk, before the file's path.
inline constexpr const char* kReportSaveFailedMessage = "Не удалось сохранить отчет в файл ";

}  // namespace dimchain::res
