# Small helpers shared by the folders' CMakeLists.

# Adds every subdirectory of the current source directory that holds a CMakeLists.txt, in
# alphabetical order, so that a folder joins the build by existing.
function(dimchain_add_present_subdirectories)
    file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
         "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}"
           AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
            add_subdirectory("${child}")
        endif()
    endforeach()
endfunction()

# dimchain_test(NAME name SOURCES a.cpp ... LIBS lib ... [LABELS l ...])
# One GoogleTest executable with the shared test support, its cases registered with CTest one
# by one.
function(dimchain_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} dimchain_test_support GTest::gtest GTest::gmock
                                               GTest::gtest_main)
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    target_compile_definitions(${T_NAME} PRIVATE
        DIMCHAIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        DIMCHAIN_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/../shared/dxf-samples"
        DIMCHAIN_RUNTIME_DIR="${DIMCHAIN_RUNTIME_DIR}")
    set(labels ${T_LABELS})
    if(NOT labels)
        set(labels core)
    endif()
    # A hung test fails after two minutes instead of stalling the run. Tests with windows share one
    # X display, so they take turns.
    set(properties LABELS "${labels}" TIMEOUT 120)
    if("gui" IN_LIST labels)
        list(APPEND properties RESOURCE_LOCK display)
    endif()
    gtest_discover_tests(${T_NAME}
        WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
        PROPERTIES ${properties}
        DISCOVERY_TIMEOUT 60)
endfunction()

# dimchain_benchmark(NAME name SOURCES a.cpp ... LIBS lib ...)
function(dimchain_benchmark)
    cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${B_NAME} ${B_SOURCES})
    target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
    set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# dimchain_fuzzer(NAME name SOURCES a.cpp ... LIBS lib ...)
# In the fuzz build a libFuzzer program; in every other build a plain program that replays the
# checked-in corpus of its folder (corpus/) through the same entry function, registered with
# CTest so that the ordinary test run repeats what fuzzing found.
function(dimchain_fuzzer)
    cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
    if(DIMCHAIN_FUZZ)
        add_executable(${F_NAME} ${F_SOURCES})
        target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    else()
        add_executable(${F_NAME} ${F_SOURCES} "${PROJECT_SOURCE_DIR}/fuzz/support/corpus_replay.cpp")
        dimchain_fuzzed_data_provider(${F_NAME})
        add_test(NAME ${F_NAME}_corpus
                 COMMAND ${F_NAME} "${CMAKE_CURRENT_SOURCE_DIR}/corpus")
        set_tests_properties(${F_NAME}_corpus PROPERTIES LABELS "core;fuzz" TIMEOUT 120)
    endif()
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
endfunction()

# dimchain_hidden_symbols(target ...)
# A static library that ends up inside a shared one keeps its symbols to it: only what its
# headers mark visible (the interfaces of the host contract) is exported.
function(dimchain_hidden_symbols)
    set_target_properties(${ARGN} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# Targets read their input with libFuzzer's header-only FuzzedDataProvider, which comes with
# clang's runtime (libclang-rt). GCC does not search clang's resource folder, and must not (its
# own headers would be shadowed), so the one header is copied into the build tree.
function(dimchain_fuzzed_data_provider target)
    set(header "${CMAKE_BINARY_DIR}/fuzz-include/fuzzer/FuzzedDataProvider.h")
    if(NOT EXISTS "${header}")
        file(GLOB candidates "/usr/lib/llvm-*/lib/clang/*/include/fuzzer/FuzzedDataProvider.h")
        list(SORT candidates COMPARE NATURAL ORDER DESCENDING)
        if(NOT candidates)
            message(FATAL_ERROR "fuzzer/FuzzedDataProvider.h not found (install libclang-rt-14-dev)")
        endif()
        list(GET candidates 0 found)
        configure_file("${found}" "${header}" COPYONLY)
    endif()
    target_include_directories(${target} SYSTEM PRIVATE "${CMAKE_BINARY_DIR}/fuzz-include")
endfunction()
