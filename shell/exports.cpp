// The three functions the host calls by name; everything else in the library is hidden.
#include <cstdint>

#include "base/platform.h"
#include "host/picking.h"
#include "shell/dimchain_app.h"

#define DIMCHAIN_EXPORT DIMCHAIN_EXPORT_C

// The title in the host's code page, Windows-1251: "Библиотека расчета размерных цепей".
DIMCHAIN_EXPORT const char* LIBRARYNAME() {
    return "\xC1\xE8\xE1\xEB\xE8\xEE\xF2\xE5\xEA\xE0 \xF0\xE0\xF1\xF7\xE5\xF2\xE0 "
           "\xF0\xE0\xE7\xEC\xE5\xF0\xED\xFB\xF5 \xF6\xE5\xEF\xE5\xE9";
}

// Every call is the same run; the host's argument carries nothing for it.
DIMCHAIN_EXPORT void LIBRARYENTRY(int32_t /*command*/) {
    dimchain::TheApp().Run();
}

DIMCHAIN_EXPORT int CALLBACKPROCCURSOR(int code, void* arg1, void* arg2, void* arg3, void* arg4,
                                       void* arg5) {
    return dimchain::PickCallbackBody(code, arg1, arg2, arg3, arg4, arg5);
}
