#include "base/system_messages.h"

#include <stdlib.h>

#include <clocale>
#include <cstring>
#include <initializer_list>

namespace base {
namespace {

[[maybe_unused]] bool IsRussian(const char* locale) {
    return locale != nullptr && std::strncmp(locale, "ru", 2) == 0;
}

}  // namespace

#ifdef _WIN32
// Windows' own dialogs and messages speak the language of the user's Windows; a process has no
// messages category to switch.
void UseRussianSystemMessages() {}
#else
void UseRussianSystemMessages() {
    if (IsRussian(std::setlocale(LC_MESSAGES, nullptr))) {
        return;
    }
    for (const char* russian : {"ru_RU.UTF-8", "ru_RU.utf8"}) {
        if (std::setlocale(LC_MESSAGES, russian) != nullptr) {
            return;
        }
    }
    if (std::setlocale(LC_MESSAGES, "C.UTF-8") != nullptr) {
        setenv("LANGUAGE", "ru", 1);
    }
}
#endif

}  // namespace base
