# Checks the driver's short account of a run that fails: the driver runs the rows of the behaviour
# table's file that ROWS asks for, with the known-bad subject in the program's place, which ends with
# status 2 whatever it is given, so that every start fails alike. A test of another file (OTHER_FILE) is
# asked for too, and must be left out: only the rows asked for run, and each pattern takes one. The
# account must give GoogleTest's own counts, as GoogleTest's JSON report has them, name each test that
# failed, and keep the number that every failure gave alike (the status, 2) while it masks those that
# differ.
#   cmake -D DRIVER=newmain_driver -D SETTINGS=setting;... -D ROWS=pattern:... -D OTHER_FILE=NAME_test.cpp
#         -D REPORT=file.json -P check_account.cmake
# SETTINGS: the driver's settings, the program among them, and the emulator's words after --. ROWS:
# GoogleTest's patterns of the rows to run, as --gtest_filter takes them.

cmake_policy(VERSION 3.25)
set(file program_test.cpp)

# The tests in a JSON report of GoogleTest's, each as SUITE.NAME: all of them, the files that define
# them (in the same order), and those that failed.
function(tests_in json)
    set(names "")
    set(files "")
    set(failed "")
    string(JSON suites LENGTH "${json}" testsuites)
    math(EXPR last_suite "${suites} - 1")
    foreach(suite RANGE ${last_suite})
        string(JSON suite_name GET "${json}" testsuites ${suite} name)
        string(JSON cases LENGTH "${json}" testsuites ${suite} testsuite)
        if(cases EQUAL 0)
            continue()
        endif()
        math(EXPR last_case "${cases} - 1")
        foreach(case RANGE ${last_case})
            string(JSON name GET "${json}" testsuites ${suite} testsuite ${case} name)
            string(JSON defined_in GET "${json}" testsuites ${suite} testsuite ${case} file)
            list(APPEND names "${suite_name}.${name}")
            list(APPEND files "${defined_in}")
            string(JSON failure ERROR_VARIABLE passed GET "${json}" testsuites ${suite} testsuite ${case} failures)
            if(NOT passed)
                list(APPEND failed "${suite_name}.${name}")
            endif()
        endforeach()
    endforeach()
    set(names "${names}" PARENT_SCOPE)
    set(files "${files}" PARENT_SCOPE)
    set(failed "${failed}" PARENT_SCOPE)
endfunction()

# A test of the other file's, which GoogleTest lists.
file(REMOVE ${REPORT})
execute_process(COMMAND ${DRIVER} --tests-of=${OTHER_FILE} --gtest_list_tests --gtest_output=json:${REPORT}
        ${SETTINGS}
    OUTPUT_VARIABLE listing ERROR_VARIABLE listing RESULT_VARIABLE status)
if(EXISTS ${REPORT})
    file(READ ${REPORT} report)
    tests_in("${report}")
    list(GET names 0 other)
endif()
if(NOT status EQUAL 0 OR NOT other)
    message(FATAL_ERROR "The driver lists no test written in ${OTHER_FILE}, which the account's run must "
        "leave out (status ${status}):\n${listing}")
endif()

file(REMOVE ${REPORT})
execute_process(COMMAND ${DRIVER} --tests-of=${file} --gtest_filter=${ROWS}:${other}
        --gtest_output=json:${REPORT} ${SETTINGS}
    OUTPUT_VARIABLE account ERROR_VARIABLE account RESULT_VARIABLE status)
if(status EQUAL 0 OR NOT EXISTS ${REPORT})
    message(FATAL_ERROR "The driver, given a program that fails every start, ended with ${status} and "
        "wrote no report, or passed:\n${account}")
endif()
file(READ ${REPORT} report)
string(JSON tests GET "${report}" tests)
string(JSON failures GET "${report}" failures)
set(wrong "")
if(NOT account MATCHES "\n${failures} of ${tests} tests failed\n")
    list(APPEND wrong "it does not say that ${failures} of ${tests} tests failed, as GoogleTest does")
endif()
if(failures EQUAL 0)
    list(APPEND wrong "GoogleTest says that no test failed, where every start of the program should have")
endif()

# Each test that ran is of the file and taken by a pattern of ROWS; each pattern takes one.
tests_in("${report}")
string(REPLACE ":" ";" patterns "${ROWS}")
set(untaken ${patterns})
foreach(name defined_in IN ZIP_LISTS names files)
    set(taken OFF)
    foreach(pattern IN LISTS patterns)
        string(REPLACE "." "\\." regex "${pattern}")
        string(REPLACE "*" ".*" regex "${regex}")
        string(REPLACE "?" "." regex "${regex}")
        if(name MATCHES "^${regex}$")
            set(taken ON)
            list(REMOVE_ITEM untaken "${pattern}")
        endif()
    endforeach()
    get_filename_component(defined_in_file "${defined_in}" NAME)
    if(NOT taken OR NOT defined_in_file STREQUAL file)
        list(APPEND wrong "it ran ${name} (${defined_in}), not one of the rows of ${file} asked for")
    endif()
endforeach()
foreach(pattern IN LISTS untaken)
    list(APPEND wrong "it ran no row of the pattern ${pattern}")
endforeach()

# The account names a table's rows by their own names, under the table's.
foreach(name IN LISTS failed)
    string(REGEX REPLACE "^.*/" "" row "${name}")
    string(FIND "${account}" "${row}" named)
    if(named EQUAL -1)
        list(APPEND wrong "it does not name the failed test ${name}")
    endif()
endforeach()
if(NOT account MATCHES "of them saying:\n  how it ended: exit status 2\n")
    list(APPEND wrong "it does not keep the status, 2, that every failure gave alike")
endif()
if(wrong)
    list(JOIN wrong "\n  " wrong)
    message(FATAL_ERROR "The driver's account of a run that fails:\n  ${wrong}\nIt said:\n${account}")
endif()
