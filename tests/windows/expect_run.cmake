# Runs a command with its output sent to files, then checks its exit status and the exact bytes written.
#   cmake -D STATUS=0 -D OUTPUT_HEX=4869210d0a -D CAPTURE=path/prefix -P expect_run.cmake -- COMMAND ARG...
# Standard error is expected to stay empty. Files, not pipes, because a helper process that the
# command leaves behind (a Wine server) may hold a pipe open long after the command has ended.

set(command "")
set(seen_separator FALSE)
math(EXPR last_argument "${CMAKE_ARGC} - 1")
foreach(index RANGE 1 ${last_argument})
    if(seen_separator)
        list(APPEND command "${CMAKE_ARGV${index}}")
    elseif(CMAKE_ARGV${index} STREQUAL "--")
        set(seen_separator TRUE)
    endif()
endforeach()
if(command STREQUAL "")
    message(FATAL_ERROR "No command given after --")
endif()

execute_process(COMMAND ${command}
    OUTPUT_FILE ${CAPTURE}.out
    ERROR_FILE ${CAPTURE}.err
    RESULT_VARIABLE status)
file(READ ${CAPTURE}.out output HEX)
file(READ ${CAPTURE}.err error HEX)

if(NOT status STREQUAL STATUS)
    message(SEND_ERROR "Exit status ${status}, expected ${STATUS}")
endif()
string(TOLOWER "${OUTPUT_HEX}" OUTPUT_HEX)
if(NOT output STREQUAL OUTPUT_HEX)
    message(SEND_ERROR "Standard output was (hex) '${output}', expected '${OUTPUT_HEX}'")
endif()
if(NOT error STREQUAL "")
    file(READ ${CAPTURE}.err error_text)
    message(SEND_ERROR "Standard error was not empty:\n${error_text}")
endif()
