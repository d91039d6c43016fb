# Checks what a tool says of a subject, in English: its words must match MUST, a regular expression
# that says what the subject must be (WHAT names it for a failure to say).
#   cmake -D TOOL=tool -D OPTIONS=option,... -D SUBJECT=file -D MUST=regex -D WHAT=words -P check_tool_says.cmake

cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)

string(REPLACE "," ";" options "${OPTIONS}")
execute_process(COMMAND ${TOOL} ${options} ${SUBJECT} OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT said MATCHES "${MUST}")
    message(FATAL_ERROR "${TOOL} does not say that ${SUBJECT} is ${WHAT} (it ended with ${status}, matching "
        "no '${MUST}'):\n${said}")
endif()
