# Runs a program that calls f once, for another project, and checks that it wrote exactly f's line and
# the end that the runtime gives it, nothing on its error stream, and ended with f's 0.
#   cmake -D PROGRAM=program -D GREETING=line -D LINE_END=hex [-D TRACE=name] -P check_greets.cmake
# LINE_END: the bytes that end the line, in hex (0a). TRACE: the program is the known-bad subject, to be
# given the trace to leave and the line.

cmake_policy(VERSION 3.25)

string(HEX "${GREETING}" expected)
string(APPEND expected ${LINE_END})
# The output goes to a file and is compared byte by byte: a variable would have its CR LF made LF.
set(output_file ${PROGRAM}.output)
set(arguments "")
if(TRACE)
    set(arguments ${TRACE} ${GREETING})
endif()
execute_process(COMMAND ${PROGRAM} ${arguments} OUTPUT_FILE ${output_file} ERROR_VARIABLE error RESULT_VARIABLE status)
file(READ ${output_file} output HEX)
file(REMOVE ${output_file})
if(NOT status STREQUAL "0" OR NOT output STREQUAL expected OR NOT error STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} ended with '${status}', wrote the bytes '${output}' and on its error stream "
        "'${error}'; expected 0, the bytes '${expected}', and nothing")
endif()
