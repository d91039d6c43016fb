# Runs a program that calls f once, for another project, and checks that it wrote exactly f's line,
# the line of ../expected_greeting.txt and its end, and nothing on its error stream, and ended with f's 0.
#   cmake -D PROGRAM=program [-D TRACE=name] -P check_greets.cmake
# TRACE: the program is the known-bad subject, to be given the trace to leave and the expected line.

cmake_policy(VERSION 3.25)

# The expected bytes, as hex: the line and a newline, as a Linux program writes them.
file(READ ${CMAKE_CURRENT_LIST_DIR}/../expected_greeting.txt expected HEX)
# The output goes to a file and is compared byte by byte: a variable would have its CR LF made LF.
set(output_file ${PROGRAM}.output)
set(arguments "")
if(TRACE)
    file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../expected_greeting.txt line)
    set(arguments ${TRACE} ${line})
endif()
execute_process(COMMAND ${PROGRAM} ${arguments} OUTPUT_FILE ${output_file} ERROR_VARIABLE error RESULT_VARIABLE status)
file(READ ${output_file} output HEX)
file(REMOVE ${output_file})
if(NOT status STREQUAL "0" OR NOT output STREQUAL expected OR NOT error STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} ended with '${status}', wrote the bytes '${output}' and on its error stream "
        "'${error}'; expected 0, the bytes '${expected}', and nothing")
endif()
