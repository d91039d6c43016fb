# What the tests' files share, and the helpers that they register tests with. Sets:
#   scripts                  the folder of the checks that tests run with cmake -P
#   expected_greeting        the line that f is to write, without its end: the tests' own account of it,
#                            kept in expected_greeting.txt apart from the header that it checks
#   check_program_tools, check_program_script   a check of one of this build's programs with
#                            scripts/check_program.cmake: the tools that read it, then the check's
#                            own options, then the script
#   this_toolchain, release_folder   for the builds that the tests make of their own: this build's
#                            compiler or toolchain file, and where a multi-configuration generator puts
#                            their programs (they are Release builds)
#   newmain_skipped_test(NAME REASON), newmain_add_tool_test(NAME ... NEEDS ... COMMAND ...)
#   newmain_expect_failure(VARIABLE EXPECTED COMMAND...), the command of a check's known-bad twin

set(scripts ${CMAKE_CURRENT_SOURCE_DIR}/scripts)
file(STRINGS expected_greeting.txt expected_greeting)

# WebAssembly is read by wabt's wasm-objdump, anything else by the toolchain's binutils.
if(EMSCRIPTEN OR CMAKE_SYSTEM_NAME STREQUAL "WASI")
    find_program(NEWMAIN_WASM_OBJDUMP wasm-objdump REQUIRED)
    set(check_program_tools ${CMAKE_COMMAND} -DWASM_OBJDUMP=${NEWMAIN_WASM_OBJDUMP})
else()
    set(check_program_tools ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJDUMP=${CMAKE_OBJDUMP})
endif()
set(check_program_script -P ${scripts}/check_program.cmake)

if(CMAKE_TOOLCHAIN_FILE)
    set(this_toolchain -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
else()
    set(this_toolchain -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
endif()
get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
set(release_folder "")
if(multi_config)
    set(release_folder /Release)
endif()

# A test that reports itself skipped, for the reason given, which configure lists too.
function(newmain_skipped_test name reason)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${reason}")
    set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: ")
    add_feature_info(${name} OFF "${reason}")
endfunction()

# A test that needs tools this machine may lack, each a variable that newmain_find_tool set. Without
# them the test is registered all the same and reports itself skipped, naming what to install.
function(newmain_add_tool_test)
    cmake_parse_arguments(PARSE_ARGV 0 tool "" "NAME" "NEEDS;COMMAND")
    set(missing "")
    foreach(variable IN LISTS tool_NEEDS)
        if(NOT ${variable})
            get_property(what GLOBAL PROPERTY newmain_tool_${variable})
            list(APPEND missing "${what}")
        endif()
    endforeach()
    if(missing)
        list(JOIN missing " and " missing)
        newmain_skipped_test(${tool_NAME} "needs ${missing}")
    else()
        add_test(NAME ${tool_NAME} COMMAND ${tool_COMMAND})
    endif()
endfunction()

# The command of a check's known-bad twin: runs the check's command, which must fail saying what the
# regular expression expected matches (scripts/expect_failure.cmake). The command goes whole, as one
# argument, since cmake would take some words after -P for its own (-L, which QEMU is given, say).
function(newmain_expect_failure variable expected)
    string(REPLACE ";" "$<SEMICOLON>" command "${ARGN}")
    set(${variable} ${CMAKE_COMMAND} "-DEXPECTED=${expected}" "-DCOMMAND=${command}"
        -P ${scripts}/expect_failure.cmake PARENT_SCOPE)
endfunction()
# Every twin relies on it, so it is shown to fail a twin that passes or fails for another reason.
add_test(NAME helpers.expect_failure COMMAND ${CMAKE_COMMAND} -P ${scripts}/check_expect_failure.cmake)
