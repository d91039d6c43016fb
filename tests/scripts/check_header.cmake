# Checks what including the greeting header adds to a translation unit beyond what <cstdio> adds, the
# whole of it: of macros, the header's include guard GUARD alone (an empty definition), and none of
# <cstdio>'s changed or taken away, as the preprocessor lists them; no pragma, which would change the
# includer's diagnostics or more; and with CLANG given, no declaration but f's, as clang prints the
# translation unit back.
#   cmake -D COMPILER=c++ -D INCLUDE=folder -D GUARD=NAME -D SCRATCH=dir [-D CLANG=clang++]
#         -P check_header.cmake
# COMPILER may be a command of several words. A guard of any other name could be another header's,
# whose includer would then silently lose f.

cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)

file(REMOVE_RECURSE ${SCRATCH})
file(WRITE ${SCRATCH}/with_cstdio.cpp "#include <cstdio>\n")
file(WRITE ${SCRATCH}/with_header.cpp "#include \"file.h\"\n")

# What compiler, with the options given, makes of each translation unit, as lists of lines.
function(translate variable compiler)
    foreach(unit with_cstdio with_header)
        execute_process(COMMAND ${compiler} -std=c++17 -I ${INCLUDE} ${ARGN} ${SCRATCH}/${unit}.cpp
            OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${compiler} ${ARGN} failed on ${unit}.cpp:\n${errors}")
        endif()
        # A line may hold a semicolon, which would split it as a list's element: it is written out.
        string(REPLACE ";" "<semicolon>" output "${output}")
        string(REGEX MATCHALL "[^\n]+" lines "${output}")
        set(${variable}_${unit} "${lines}" PARENT_SCOPE)
    endforeach()
endfunction()

translate(macros "${COMPILER}" -E -dM)
set(added ${macros_with_header})
list(REMOVE_ITEM added ${macros_with_cstdio})
set(taken ${macros_with_cstdio})
list(REMOVE_ITEM taken ${macros_with_header})
list(SORT added)
if(NOT added MATCHES "^#define ${GUARD} ?$" OR taken)
    message(SEND_ERROR "The header adds the macros '${added}' and changes or takes away '${taken}': "
        "it should add its include guard, ${GUARD}, alone")
endif()

translate(preprocessed "${COMPILER}" -E -P)
foreach(unit with_cstdio with_header)
    set(pragmas_${unit} ${preprocessed_${unit}})
    list(FILTER pragmas_${unit} INCLUDE REGEX "^[ \t]*(#[ \t]*pragma|.*_Pragma)")
endforeach()
if(NOT pragmas_with_header STREQUAL pragmas_with_cstdio)
    message(SEND_ERROR "The header leaves a #pragma: '${pragmas_with_header}', beside <cstdio>'s "
        "'${pragmas_with_cstdio}'")
endif()

if(CLANG)
    translate(printed "${CLANG}" -fsyntax-only -Xclang -ast-print)
    list(LENGTH printed_with_cstdio length)
    list(SUBLIST printed_with_header 0 ${length} prefix)
    list(SUBLIST printed_with_header ${length} -1 rest)
    # What the header declares at namespace scope begins at a line's start; f's body is indented.
    set(declared ${rest})
    list(FILTER declared INCLUDE REGEX "^[^ \t}]")
    set(others ${declared})
    list(FILTER others EXCLUDE REGEX "^int f\\(\\)")
    if(NOT prefix STREQUAL printed_with_cstdio)
        message(SEND_ERROR "The header changes what <cstdio> declares: it should include it as it is")
    elseif(NOT declared)
        message(SEND_ERROR "The header declares nothing: it should declare f")
    elseif(others)
        message(SEND_ERROR "The header declares '${others}' beside f: it should declare f alone")
    endif()
endif()
