// Texts the drawing integration shows to the user.
#pragma once

namespace dimchain::msg {

// A host call failed while a drawing object was read, written or inspected.
inline constexpr const char* kHostFailure =
    "Вероятно у вас Nimbor 6, НЕМЕДЛЕННО перезапустите библиотеку";
// The dimension's text cannot be presented as lines.
inline constexpr const char* kTextNotAsLines = "А мы так не договаривались!!!";
inline constexpr const char* kWrongObjectKind = "Укажите соответствующий тип объекта";
inline constexpr const char* kPickClosingPrompt = "Укажите замыкающее звено размерной цепи";
inline constexpr const char* kPickLinkPrompt = "Укажите звено размерной цепи";
inline constexpr const char* kRepickPrompt = "Переукажите звено размерной цепи";
inline constexpr const char* kLightChainFailure = "Helpers: HLPLightChain - exception";
inline constexpr const char* kLightObjFailure = "Helpers: HLPLightObj - exception";
// A calculation file with damaged link lines; the file, then each damaged line's key after
// kCalcFileDamagedLine.
inline constexpr const char* kCalcFileDamaged = "В файле расчета есть поврежденные строки:\n";
inline constexpr const char* kCalcFileDamagedLine = "\nПоврежденная строка звена: ";
// A calculation file that cannot be read, or whose bytes are no text (UTF-16, binary data); the
// file follows.
inline constexpr const char* kCalcFileUnreadable = "Не удалось прочитать файл расчета:\n";
inline constexpr const char* kCalcFileNotText = "Файл не является файлом расчета:\n";

}  // namespace dimchain::msg
