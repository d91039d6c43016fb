# Runs the parent's program and checks that it wrote exactly f's line and ended with f's 0.
#   cmake -D PROGRAM=parent_program -P greets.cmake

cmake_policy(VERSION 3.25)

execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE output ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT output STREQUAL "Hi!\n" OR NOT error STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} ended with '${status}', wrote '${output}' and on its error stream '${error}'; "
        "expected 0, 'Hi!' and a newline, and nothing")
endif()
