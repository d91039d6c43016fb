# Runs shellcheck over every shell script under ROOT, whatever its name: each file whose first line
# starts it with a shell (#! and a path or env naming sh or bash), or that names its shell to shellcheck
# (# shellcheck shell=NAME), as a script that others source does; version control's folder, build
# trees (build/, out/, and BUILD_TREE where it lies under ROOT) aside. Fails on any finding, and when
# ROOT holds no script at all.
#   cmake -D SHELLCHECK=shellcheck -D ROOT=dir [-D BUILD_TREE=dir] -P check_scripts.cmake

cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/*)
list(FILTER files EXCLUDE REGEX "^(\\.git|build|out)/")
if(BUILD_TREE)
    file(RELATIVE_PATH build_tree ${ROOT} ${BUILD_TREE})
    if(NOT build_tree MATCHES "^\\.\\./")
        list(FILTER files EXCLUDE REGEX "^${build_tree}/")
    endif()
endif()
set(scripts "")
foreach(file IN LISTS files)
    file(STRINGS ${ROOT}/${file} first LIMIT_COUNT 1)
    file(STRINGS ${ROOT}/${file} directive REGEX "^# shellcheck shell=" LIMIT_COUNT 1)
    if(first MATCHES "^#! *[^ ]*(/| )(ba)?sh( |$)" OR directive)
        list(APPEND scripts ${file})
    endif()
endforeach()
if(NOT scripts)
    message(FATAL_ERROR "${ROOT} holds no shell script that shellcheck could read")
endif()
execute_process(COMMAND ${SHELLCHECK} --external-sources ${scripts} WORKING_DIRECTORY ${ROOT}
    OUTPUT_VARIABLE findings ERROR_VARIABLE findings RESULT_VARIABLE status)
list(LENGTH scripts count)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "shellcheck finds this to say of the ${count} scripts under ${ROOT}:\n${findings}")
endif()
message(STATUS "shellcheck finds nothing to say of the ${count} scripts under ${ROOT}: ${scripts}")
