# Cross-building for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix): the
# POSIX thread model, so that std::thread works, and the compiler's runtime linked statically,
# so that the programs and DLLs run under Wine or on Windows with nothing beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(DIMCHAIN_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${DIMCHAIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DIMCHAIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DIMCHAIN_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${DIMCHAIN_MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${DIMCHAIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread inside every program and DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# The programs built here run under Wine (tests, test discovery) in a prefix inside the build
# folder, with the quiet settings scripts/wine-run.sh gives them.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env "WINEPREFIX=${CMAKE_BINARY_DIR}/wine"
        "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh")
endif()
