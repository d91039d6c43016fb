# Checks that the object files compiled from the program's own sources need from elsewhere exactly the
# symbols given: what f needs, and what the compiler itself adds.
#   cmake -D NM=nm -D OBJECTS=list-file -D REFERENCES=puts -P check_references.cmake
# OBJECTS: a file that names the object files, one a line (so that a path may hold a comma).

cmake_policy(VERSION 3.25)
# The tools' words are read here, so they speak the C locale's English whatever the builder's language.
set(ENV{LC_ALL} C)

file(STRINGS ${OBJECTS} objects)
string(REPLACE "," ";" expected "${REFERENCES}")
execute_process(COMMAND ${NM} --undefined-only --format=just-symbols ${objects}
    OUTPUT_VARIABLE references COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NM} --defined-only --format=just-symbols ${objects}
    OUTPUT_VARIABLE definitions COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" references "${references}")
string(REGEX MATCHALL "[^\n]+" definitions "${definitions}")
list(REMOVE_DUPLICATES references)
# What one of the objects refers to and another defines stays within the program's own code, and the
# linker itself provides the tables through which code reaches its data on 32-bit x86, MIPS and POWER.
list(REMOVE_ITEM references ${definitions} _GLOBAL_OFFSET_TABLE_ _gp_disp .TOC.)
set(beyond ${references})
list(REMOVE_ITEM beyond ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${references})
if(beyond)
    message(SEND_ERROR "The program's own code refers to '${beyond}' beyond '${expected}'")
endif()
if(missing)
    message(SEND_ERROR "The program's own code does not refer to '${missing}', expected exactly '${expected}'")
endif()
