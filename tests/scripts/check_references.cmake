# Checks that the object files compiled from the program's own sources need from elsewhere exactly the
# symbols given: what f needs, and what the compiler itself adds.
#   cmake -D NM=nm -D OBJECTS=a.o,b.o -D REFERENCES=puts -P check_references.cmake

cmake_policy(VERSION 3.25)

string(REPLACE "," ";" objects "${OBJECTS}")
string(REPLACE "," ";" expected "${REFERENCES}")
execute_process(COMMAND ${NM} --undefined-only --format=just-symbols ${objects}
    OUTPUT_VARIABLE references COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" references "${references}")
list(REMOVE_DUPLICATES references)
list(SORT references)
list(SORT expected)
if(NOT references STREQUAL expected)
    message(SEND_ERROR "The program's own code refers to '${references}', expected exactly '${expected}'")
endif()
