# Runs a check that must fail, as a check of a known-bad subject must: it is to end with a status other
# than 0 and say what EXPECTED matches, so that a check that stopped looking, or only warns, or fails
# for another reason, is seen. What it said is matched as "exit status N: " and its words, so that
# EXPECTED may name the status too.
#   cmake -D EXPECTED=regex -D COMMAND=command;argument... -P expect_failure.cmake

cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)

execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
# CMake wraps the lines of the messages that it prints.
string(REGEX REPLACE "[ \t\r\n]+" " " said "exit status ${status}: ${report}")
if(status EQUAL 0 OR NOT said MATCHES "${EXPECTED}")
    message(FATAL_ERROR "The check ended with ${status} and said:\n${report}\nIt should have failed, "
        "saying what '${EXPECTED}' matches.")
endif()
