# GoogleTest and GoogleMock for a cross build, compiled for the target from Debian's sources
# (libgtest-dev, libgmock-dev put them in /usr/src/googletest), under the names the system's
# packages give them (GTest::gtest, GTest::gmock, GTest::gtest_main).
set(DIMCHAIN_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's source tree")
if(NOT EXISTS "${DIMCHAIN_GOOGLETEST_SOURCE}/CMakeLists.txt")
    message(FATAL_ERROR "No GoogleTest sources at ${DIMCHAIN_GOOGLETEST_SOURCE} "
                        "(install libgtest-dev and libgmock-dev)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory("${DIMCHAIN_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL
                 SYSTEM)
foreach(name gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${name})
        add_library(GTest::${name} ALIAS ${name})
    endif()
endforeach()
