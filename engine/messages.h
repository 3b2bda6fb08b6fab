// Texts the chain engine and the calculation show to the user.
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
inline constexpr const char* kSaveChanges = "Сохранить изменения?";
// A calculation file that could not be written; the file's path follows.
inline constexpr const char* kSaveFailed = "Не удалось сохранить файл расчета:\n";

// Separator after each link name in the lists of links at fault.
inline constexpr const char* kNameSeparator = "  ";

}  // namespace dimchain::msg
