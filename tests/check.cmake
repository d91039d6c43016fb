# The one way that the tests register a check: what it runs, what it needs, why it may not run here, and
# its known-bad twin.
#   newmain_check(<name> COMMAND <command>...
#                 [NEEDS <tool variable>...]     tools that newmain_find_tool looked for; without one the
#                                                check is skipped, naming the Debian package to install
#                 [NOT_HERE <reason>]            why this build cannot run it (it runs if the reason is empty)
#                 [LEFT_TO <reason>]             why other lanes run it for this one: what it checks is the
#                                                same in their builds, which the reason names (empty: it runs)
#                 [KNOWN_BAD <regex> <word>...]  the twin, <name>.known_bad: the check's own command, with
#                                                these words in it, on a known-bad subject, which must fail,
#                                                saying what <regex> matches (the record's twin_says); a word
#                                                -DNAME=value or --NAME=value takes the place of the check's
#                                                of that name, $<TARGET_FILE:target> that of its first
#                                                program, and any other word goes after its own words (before
#                                                its -P script)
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

# The twin's command: the check's, with the twin's words in place of its own of the same name (a
# -DNAME= or --NAME= definition, or its first program), or else after them, before its -P script if it
# has one. So the twin runs the check's own judge: a check made to run something else, an echo, say,
# takes its twin with it, which then passes and fails.
function(newmain_twin_command variable)
    cmake_parse_arguments(PARSE_ARGV 1 twin "" "" "CHECK;WITH")
    set(command ${twin_CHECK})
    foreach(word IN LISTS twin_WITH)
        list(LENGTH command count)
        set(at -1)
        if(word MATCHES "^(-D[^=]+=|--[^=]+=)")
            set(prefix "${CMAKE_MATCH_1}")
            string(LENGTH "${prefix}" length)
            set(index 0)
            foreach(own IN LISTS command)
                string(SUBSTRING "${own}" 0 ${length} own_prefix)
                if(own_prefix STREQUAL prefix)
                    set(at ${index})
                endif()
                math(EXPR index "${index} + 1")
            endforeach()
        elseif(word MATCHES "^\\$<TARGET_FILE:")
            set(index 0)
            foreach(own IN LISTS command)
                if(at EQUAL -1 AND own MATCHES "^\\$<TARGET_FILE:")
                    set(at ${index})
                endif()
                math(EXPR index "${index} + 1")
            endforeach()
        endif()
        if(at GREATER -1)
            list(REMOVE_AT command ${at})
            list(INSERT command ${at} "${word}")
        else()
            list(FIND command -P script_at)
            if(script_at GREATER -1)
                list(INSERT command ${script_at} "${word}")
            else()
                list(APPEND command "${word}")
            endif()
        endif()
    endforeach()
    set(${variable} "${command}" PARENT_SCOPE)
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
            newmain_twin_command(check_KNOWN_BAD CHECK ${check_COMMAND} WITH ${check_KNOWN_BAD})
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
