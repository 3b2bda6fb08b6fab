# Fails unless a shared library's exported symbols are exactly EXPECTED, apart from symbols
# matching ALSO_ALLOWED (a regular expression, optional). An ELF library's defined dynamic
# symbols are read with nm; a PE DLL has none for nm, so its export table is read with
# objdump -p (OBJDUMP).
#   cmake -DLIBRARY=<file> -DNM=<nm> [-DOBJDUMP=<objdump>] "-DEXPECTED=a;b"
#         [-DALSO_ALLOWED=<regex>] -P check_exports.cmake
if(LIBRARY MATCHES "\\.[dD][lL][lL]$")
    if(NOT OBJDUMP)
        message(FATAL_ERROR "a DLL's exports need -DOBJDUMP=<objdump>")
    endif()
    execute_process(COMMAND "${OBJDUMP}" -p "${LIBRARY}"
                    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
    # The names follow "[Ordinal/Name Pointer] Table" as "[   0] Name", up to an empty line.
    string(FIND "${listing}" "[Ordinal/Name Pointer] Table" start)
    if(start EQUAL -1)
        set(listing "")
    else()
        string(SUBSTRING "${listing}" ${start} -1 listing)
    endif()
    set(pattern "^[ \t]*\\[ *[0-9]+\\] (.+)$")
else()
    execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}"
                    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
    set(pattern "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "listing the exports of ${LIBRARY} failed")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(found "")
foreach(line IN LISTS lines)
    if(line MATCHES "${pattern}")
        set(symbol "${CMAKE_MATCH_1}")
        string(STRIP "${symbol}" symbol)
        if(NOT (ALSO_ALLOWED AND symbol MATCHES "${ALSO_ALLOWED}"))
            list(APPEND found "${symbol}")
        endif()
    endif()
endforeach()
list(SORT found)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT found STREQUAL expected)
    message(FATAL_ERROR "${LIBRARY} exports [${found}] instead of [${expected}]")
endif()
