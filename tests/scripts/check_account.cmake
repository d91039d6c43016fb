# Checks the driver's short account of a run that fails: the driver runs rows of the behaviour table's
# file (those that SETTINGS' --gtest_filter asks for, and no others) with the known-bad subject in the
# program's place, which ends with status 2 whatever it is given, so that every start fails alike; its
# account must give GoogleTest's own counts, as GoogleTest's JSON report has them, name each test that
# failed, and keep the number that every failure gave alike (the status, 2) while it masks those that
# differ.
#   cmake -D DRIVER=newmain_driver -D SETTINGS=setting;... -D REPORT=file.json -P check_account.cmake
# SETTINGS: the driver's settings, the program among them, and the emulator's words after --.

cmake_policy(VERSION 3.25)

file(REMOVE ${REPORT})
execute_process(COMMAND ${DRIVER} --tests-of=program_test.cpp --gtest_output=json:${REPORT} ${SETTINGS}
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
# The rows that it was asked for (--gtest_filter, or all), as a regular expression.
set(asked ${SETTINGS})
list(FILTER asked INCLUDE REGEX "^--gtest_filter=")
string(REGEX REPLACE "^--gtest_filter=" "" asked "${asked}")
if(NOT asked)
    set(asked "*")
endif()
string(REPLACE "." "\\." asked "${asked}")
string(REPLACE "*" ".*" asked "${asked}")
string(REPLACE "?" "." asked "${asked}")
string(REPLACE ":" "|" asked "${asked}")
# Each test that ran is of the file and among the rows asked for; each that failed is named.
string(JSON suites LENGTH "${report}" testsuites)
math(EXPR last_suite "${suites} - 1")
foreach(suite RANGE ${last_suite})
    string(JSON suite_name GET "${report}" testsuites ${suite} name)
    string(JSON cases LENGTH "${report}" testsuites ${suite} testsuite)
    math(EXPR last_case "${cases} - 1")
    foreach(case RANGE ${last_case})
        string(JSON name GET "${report}" testsuites ${suite} testsuite ${case} name)
        string(JSON file GET "${report}" testsuites ${suite} testsuite ${case} file)
        if(NOT file MATCHES "(^|/)program_test\\.cpp$" OR NOT "${suite_name}.${name}" MATCHES "^(${asked})$")
            list(APPEND wrong
                "it ran ${suite_name}.${name} (${file}), not one of the rows of program_test.cpp asked for")
        endif()
        string(JSON failed ERROR_VARIABLE passed GET "${report}" testsuites ${suite} testsuite ${case} failures)
        if(passed)
            continue()
        endif()
        # The account names a table's rows by their own names, under the table's.
        string(REGEX REPLACE "^.*/" "" row "${name}")
        string(FIND "${account}" "${row}" named)
        if(named EQUAL -1)
            list(APPEND wrong "it does not name the failed test ${name}")
        endif()
    endforeach()
endforeach()
if(NOT account MATCHES "of them saying:\n  how it ended: exit status 2\n")
    list(APPEND wrong "it does not keep the status, 2, that every failure gave alike")
endif()
if(wrong)
    list(JOIN wrong "\n  " wrong)
    message(FATAL_ERROR "The driver's account of a run that fails:\n  ${wrong}\nIt said:\n${account}")
endif()
