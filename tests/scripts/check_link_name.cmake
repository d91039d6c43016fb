# Checks that an object file defines f under the name that the build tells the linker to keep, so that
# the name is the compiler's own. The object is given, or compiled here from SOURCE for TARGET.
#   cmake -D NM=nm -D LINK_NAME=_Z1fv -D OBJECT=file.o -P check_link_name.cmake
#   cmake -D NM=nm -D LINK_NAME=?f@@YAHXZ -D COMPILER=clang++ -D TARGET=i686-pc-windows-msvc
#         -D SOURCE=file.cpp -D OBJECT=file.obj -P check_link_name.cmake

cmake_policy(VERSION 3.25)
# The tools' words are read here, so they speak the C locale's English whatever the builder's language.
set(ENV{LC_ALL} C)

if(DEFINED COMPILER)
    execute_process(COMMAND ${COMPILER} --target=${TARGET} -c ${SOURCE} -o ${OBJECT} COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND ${NM} ${OBJECT} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
# Each line is "ADDRESS TYPE NAME"; T marks a global symbol in the code, and D one in the data, where
# 64-bit PowerPC's ELFv1 puts a function's descriptor.
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(defined "")
foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9A-Fa-f]* +[TD] +(.+)$")
        list(APPEND defined "${CMAKE_MATCH_1}")
    endif()
endforeach()
if(NOT LINK_NAME IN_LIST defined)
    message(SEND_ERROR "${OBJECT} defines '${defined}', not f's link name ${LINK_NAME}")
endif()
