# The one way that the tests register a check: what it runs, what it needs, why it may not run here, and
# its known-bad twin.
#   newmain_check(<name> COMMAND <command>...
#                 [NEEDS <tool variable>...]     tools that newmain_find_tool looked for; without one the
#                                                check is skipped, naming the Debian package to install
#                 [NOT_HERE <reason>]            why this build cannot run it (it runs if the reason is empty)
#                 [LEFT_TO <reason>]             why other lanes run it for this one: what it checks is the
#                                                same in their builds, which the reason names (empty: it runs)
#                 [KNOWN_BAD <regex> <command>...]   the twin, <name>.known_bad: the same check (the same
#                                                judge) of a known-bad subject, which must fail, saying what
#                                                <regex> matches (the record's twin_says)
#                 [RUNS_PROGRAMS]                it starts the build's programs (under Wine, in its prefix)
#                 [REPORT <file>]                the report of its own that it writes (GoogleTest's XML), for
#                                                whoever judges the lane, as a path in the build tree
#                 [PROPERTIES <property> <value>...])   test properties, which the check and its
#                                                twin both get
# Every lane registers every check. One that does not run is registered all the same, as a test that
# reports itself skipped with its reason, labelled skipped and with its kind: not-here, left-to-other-lanes
# or needs-tool (where more than one holds, the first of these is its kind). Configure lists them too (as
# features turned off, which is how CMake's feature summary lists what a build leaves out), and the
# build's record holds each check, its state and its twin (record.cmake).

include(FeatureSummary)
set(scripts ${CMAKE_CURRENT_LIST_DIR}/scripts)

# What a command runs: its cmake -P script, or else its first word, a program that the build makes by
# its sources; a check and its twin must run the same, so that the twin proves the judge that the check
# itself uses (a check made to run something else, an echo, say, would leave its twin proving a judge
# that no longer judges). The probe of a known-bad f is the probe, made of the same sources.
function(newmain_check_runs variable)
    list(FIND ARGN -P at)
    if(at GREATER -1)
        math(EXPR at "${at} + 1")
        list(GET ARGN ${at} what)
    else()
        list(GET ARGN 0 what)
        if(what MATCHES "^\\$<TARGET_FILE:([^>]+)>$")
            get_target_property(sources ${CMAKE_MATCH_1} SOURCES)
            set(what "the program made of ${sources}")
        endif()
    endif()
    set(${variable} "${what}" PARENT_SCOPE)
endfunction()

function(newmain_check name)
    cmake_parse_arguments(PARSE_ARGV 1 check "RUNS_PROGRAMS" "NOT_HERE;LEFT_TO;REPORT"
        "COMMAND;NEEDS;KNOWN_BAD;PROPERTIES")
    set(missing "")
    foreach(tool IN LISTS check_NEEDS)
        if(NOT ${tool})
            get_property(what GLOBAL PROPERTY newmain_tool_${tool})
            list(APPEND missing "${what}")
        endif()
    endforeach()
    list(JOIN missing " and " missing)
    set(twin "")
    set(expected "")
    if(check_KNOWN_BAD)
        set(twin ${name}.known_bad)
    endif()
    if(NOT "${check_NOT_HERE}" STREQUAL "")
        set(kind not-here)
        set(reason "${check_NOT_HERE}")
    elseif(NOT "${check_LEFT_TO}" STREQUAL "")
        set(kind left-to-other-lanes)
        set(reason "${check_LEFT_TO}")
    elseif(missing)
        set(kind needs-tool)
        set(reason "needs ${missing}")
    else()
        add_test(NAME ${name} COMMAND ${check_COMMAND})
        if(check_PROPERTIES)
            set_tests_properties(${name} PROPERTIES ${check_PROPERTIES})
        endif()
        set(tests ${name})
        if(twin)
            list(POP_FRONT check_KNOWN_BAD expected)
            newmain_check_runs(judge ${check_COMMAND})
            newmain_check_runs(twin_judge ${check_KNOWN_BAD})
            if(NOT judge STREQUAL twin_judge)
                message(FATAL_ERROR "${name} runs ${judge}, but its known-bad twin ${twin_judge}: a twin runs "
                    "the check's own judge, on a known-bad subject")
            endif()
            # The command goes whole, as one argument, since cmake would take some words after -P for its
            # own (-L, which QEMU is given, say); a list within one of its words (the emulator's) stays one
            # word there, its semicolons escaped.
            string(REPLACE "$<SEMICOLON>" "\\$<SEMICOLON>" command "${check_KNOWN_BAD}")
            string(REPLACE ";" "$<SEMICOLON>" command "${command}")
            add_test(NAME ${twin} COMMAND ${CMAKE_COMMAND} "-DEXPECTED=${expected}" "-DCOMMAND=${command}"
                -P ${scripts}/expect_failure.cmake)
            if(check_PROPERTIES)
                set_tests_properties(${twin} PROPERTIES ${check_PROPERTIES})
            endif()
            list(APPEND tests ${twin})
        endif()
        if(check_RUNS_PROGRAMS)
            newmain_runs_programs(${tests})
        endif()
        newmain_record_check(${name} runs "" "" "${twin}" "${check_REPORT}" "${expected}")
        return()
    endif()
    # ctest reports a test skipped when its output matches SKIP_REGULAR_EXPRESSION: the reason, printed.
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${reason}")
    set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: " LABELS "skipped;${kind}")
    add_feature_info(${name} OFF "${reason}")
    newmain_record_check(${name} skipped ${kind} "${reason}" "${twin}" "" "")
endfunction()

# Every twin relies on expect_failure.cmake, so it is shown to fail a twin that passes or fails for
# another reason.
newmain_check(helpers.expect_failure COMMAND ${CMAKE_COMMAND} -P ${scripts}/check_expect_failure.cmake)
