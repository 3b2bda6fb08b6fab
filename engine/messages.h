// Texts the chain engine and the calculation give the user. The engine puts them into its results
// and shows none; the chain commands and the drawing integration show them.
#pragma once

namespace dimchain::msg {

inline constexpr const char* kDirectionMismatch = "Размер не совпадает с направлением цепи";
inline constexpr const char* kNoClosingLink = "Нет замыкающего звена";
inline constexpr const char* kChainNotClosed = "Цепь незамкнута, см. звенья:\n";
inline constexpr const char* kChainRedundant = "Цепь избыточна, см. звенья:\n";
// Links whose deviations the host could not give (it failed while they were read).
inline constexpr const char* kDeviationsMissing = "Не заданы отклонения звеньев:\n";
// Links whose tolerance field the host could not resolve, so that their deviations are unknown.
inline constexpr const char* kFieldUnresolved = "Не найдены отклонения поля допуска звеньев:\n";
// A host failure while a link's values are completed (note the "!": this text differs from the one
// the drawing integration shows).
inline constexpr const char* kHostFailureValues =
    "Вероятно у вас Nimbor 6, НЕМЕДЛЕННО! перезапустите библиотеку";
// The closing link cannot take part in the calculation (its object is gone from the drawing, or
// its line of the calculation file is damaged); its name follows.
inline constexpr const char* kClosingLinkUnusable =
    "Замыкающее звено не может участвовать в расчете, см. звено:\n";
// The sums of the chain leave the range of numbers (sizes of the order of 1e308).
inline constexpr const char* kResultOutOfRange =
    "Размеры цепи слишком велики, замыкающее звено не рассчитано";
inline constexpr const char* kSaveChanges = "Сохранить изменения?";
// A calculation file that could not be written; the file's path follows.
inline constexpr const char* kSaveFailed = "Не удалось сохранить файл расчета:\n";
// Follows kSaveFailed and the path when a link's key or name would not read back as it is; the
// link's name follows.
inline constexpr const char* kLinkNotStorable = "\nЗвено нельзя записать без искажений: ";
// Follows kSaveFailed and the path when two keys differ only in letter case (the file would hold
// them as one key); the two keys follow.
inline constexpr const char* kKeysCollide = "\nКлючи звеньев различаются только регистром: ";
// Follows kSaveFailed and the path when the file there is no text file (UTF-16, binary data).
inline constexpr const char* kTargetNotText = "\nФайл не является текстовым файлом расчета";

// Separator after each link name in the lists of links at fault.
inline constexpr const char* kNameSeparator = "  ";

}  // namespace dimchain::msg
