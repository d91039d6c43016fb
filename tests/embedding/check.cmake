# Checks what a parent project that embeds newmain has made in its build tree TREE: its own tests,
# program, install and package configuration, with nothing of newmain's unless it asked for newmain's
# install (NEWMAIN_INSTALL=ON): then newmain's program is built and installed with the parent's.
#   cmake -D TREE=build-tree [-D RELEASE_FOLDER=/Release] [-D NEWMAIN_INSTALL=ON] -P check.cmake
# The parent is a Release build; RELEASE_FOLDER is where a multi-configuration generator puts its programs.

cmake_policy(VERSION 3.25)

execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${TREE} -C Release --output-on-failure
    OUTPUT_VARIABLE tests RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT tests MATCHES "tests passed, 0 tests failed out of 1\n")
    message(SEND_ERROR "The parent's one test should run, and pass, alone:\n${tests}")
endif()

set(expected bin/parent_program)
if(NEWMAIN_INSTALL)
    list(APPEND expected bin/newmain share/doc/newmain/LICENSE share/man/man1/newmain.1.gz include/newmain/file.h
        share/cmake/newmain/newmain-config.cmake share/cmake/newmain/newmain-config-version.cmake
        share/cmake/newmain/newmain-targets.cmake share/pkgconfig/newmain.pc share/cmake/parent/parent_targets.cmake)
elseif(EXISTS ${TREE}/newmain${RELEASE_FOLDER}/newmain)
    message(SEND_ERROR "The parent's build made newmain's program, which it did not ask for")
endif()

set(prefix ${TREE}/installed)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${TREE} --config Release --prefix ${prefix} COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
    message(SEND_ERROR "The parent should install '${expected}', but installs '${installed}'")
endif()

include(${TREE}/CPackConfig.cmake)
if(NOT CPACK_PACKAGE_NAME STREQUAL "parent" OR NOT CPACK_PACKAGE_VERSION STREQUAL "2.5.0")
    message(SEND_ERROR "The parent's package is '${CPACK_PACKAGE_NAME}' ${CPACK_PACKAGE_VERSION}, not parent 2.5.0")
endif()
