# Checks what a parent project that embeds newmain has made in its build tree TREE: its own tests,
# program, install and package configuration, with nothing of newmain's.
#   cmake -D TREE=build-tree -P check.cmake

cmake_policy(VERSION 3.25)

execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${TREE} --output-on-failure
    OUTPUT_VARIABLE tests RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT tests MATCHES "tests passed, 0 tests failed out of 1\n")
    message(SEND_ERROR "The parent's one test should run, and pass, alone:\n${tests}")
endif()

if(EXISTS ${TREE}/newmain/newmain)
    message(SEND_ERROR "The parent's build made newmain's program, which it did not ask for")
endif()

set(prefix ${TREE}/installed)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${TREE} --prefix ${prefix} COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
if(NOT installed STREQUAL "bin/parent_program")
    message(SEND_ERROR "The parent should install its program alone, but installs '${installed}'")
endif()

include(${TREE}/CPackConfig.cmake)
if(NOT CPACK_PACKAGE_NAME STREQUAL "parent" OR NOT CPACK_PACKAGE_VERSION STREQUAL "2.5.0")
    message(SEND_ERROR "The parent's package is '${CPACK_PACKAGE_NAME}' ${CPACK_PACKAGE_VERSION}, not parent 2.5.0")
endif()
