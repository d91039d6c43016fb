# The one way that the tests register a check: what it runs, what it needs, why it may not run here, and
# its known-bad twin.
#   newmain_check(<name> COMMAND <command>...
#                 [NEEDS <tool variable>...]     tools that newmain_find_tool looked for; without one the
#                                                check is skipped, naming the Debian package to install
#                 [NOT_HERE <reason>]            why this build cannot run it (runs if the reason is empty)
#                 [OTHER_BUILD]                  it builds newmain again as packagers and other projects
#                                                would, which a lane may leave to others
#                 [KNOWN_BAD <regex> <command>...]   the twin, <name>.known_bad: the same check of a known-bad
#                                                subject, which must fail, saying what <regex> matches
#                 [RUNS_PROGRAMS]                it starts the build's programs (under Wine, in its prefix)
#                 [PROPERTIES <property> <value>...])   the check's and its twin's
# A check that does not run is registered all the same, as a test that reports itself skipped with its
# reason, labelled skipped and with why: needs-tool, not-here or left-to-other-lanes. Configure lists
# them too. CI reads the labels, never the words; scripts/lanes takes the reason from the test's command.

include(FeatureSummary)
set(scripts ${CMAKE_CURRENT_LIST_DIR}/scripts)
# A reason left empty (the check runs) is an empty value, as CMake from 3.31 on can say.
if(POLICY CMP0174)
    cmake_policy(SET CMP0174 NEW)
endif()

# The lanes that prove again a build that another lane proves leave these to that lane, to spare CI.
option(NEWMAIN_TEST_OTHER_BUILDS "Build newmain again as a packager and other projects would, and check what it promises" ON)

function(newmain_check name)
    cmake_parse_arguments(PARSE_ARGV 1 check "RUNS_PROGRAMS;OTHER_BUILD" "NOT_HERE"
        "COMMAND;NEEDS;KNOWN_BAD;PROPERTIES")
    set(missing "")
    foreach(tool IN LISTS check_NEEDS)
        if(NOT ${tool})
            get_property(what GLOBAL PROPERTY newmain_tool_${tool})
            list(APPEND missing "${what}")
        endif()
    endforeach()
    list(JOIN missing " and " missing)
    if(check_NOT_HERE)
        set(why not-here)
        set(reason "${check_NOT_HERE}")
    elseif(check_OTHER_BUILD AND NOT NEWMAIN_TEST_OTHER_BUILDS)
        set(why left-to-other-lanes)
        set(reason "this lane proves its own program alone (NEWMAIN_TEST_OTHER_BUILDS is off): scripts/lanes names the lanes that prove this")
    elseif(missing)
        set(why needs-tool)
        set(reason "needs ${missing}")
    else()
        add_test(NAME ${name} COMMAND ${check_COMMAND})
        if(check_PROPERTIES)
            set_tests_properties(${name} PROPERTIES ${check_PROPERTIES})
        endif()
        set(tests ${name})
        if(check_KNOWN_BAD)
            list(POP_FRONT check_KNOWN_BAD expected)
            # The command goes whole, as one argument, since cmake would take some words after -P for its
            # own (-L, which QEMU is given, say).
            string(REPLACE ";" "$<SEMICOLON>" twin "${check_KNOWN_BAD}")
            add_test(NAME ${name}.known_bad COMMAND ${CMAKE_COMMAND} "-DEXPECTED=${expected}" "-DCOMMAND=${twin}"
                -P ${scripts}/expect_failure.cmake)
            if(check_PROPERTIES)
                set_tests_properties(${name}.known_bad PROPERTIES ${check_PROPERTIES})
            endif()
            list(APPEND tests ${name}.known_bad)
        endif()
        if(check_RUNS_PROGRAMS)
            newmain_runs_programs(${tests})
        endif()
        return()
    endif()
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${reason}")
    set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: " LABELS "skipped;${why}")
    add_feature_info(${name} OFF "${reason}")
endfunction()

# Every twin relies on expect_failure.cmake, so it is shown to fail a twin that passes or fails for
# another reason.
newmain_check(helpers.expect_failure COMMAND ${CMAKE_COMMAND} -P ${scripts}/check_expect_failure.cmake)
