# The project's own sources, as their tools read them: every C++ source formatted as .clang-format says,
# and every shell script as shellcheck finds nothing to say of; each check's known-bad twin is a source
# written badly on purpose. The sources are the same in every lane, so the native lanes read them.
set(sources_left_to "")
if(CMAKE_CROSSCOMPILING)
    set(sources_left_to "the sources are the same in every lane, and the native lanes read them")
endif()
set(source_checks ${CMAKE_CURRENT_BINARY_DIR}/source_checks)
file(MAKE_DIRECTORY ${source_checks})

file(GLOB_RECURSE cxx_sources LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*.cpp
    ${PROJECT_SOURCE_DIR}/include/*.h ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h)
file(WRITE ${source_checks}/misformatted.cpp "int main(){return 0;}\n")
newmain_find_tool(NEWMAIN_CLANG_FORMAT NAMES clang-format)
set(clang_format ${NEWMAIN_CLANG_FORMAT} --style=file:${PROJECT_SOURCE_DIR}/.clang-format --dry-run -Werror)
newmain_check(sources.formatted NEEDS NEWMAIN_CLANG_FORMAT LEFT_TO "${sources_left_to}"
    COMMAND ${clang_format} ${cxx_sources}
    KNOWN_BAD "code should be clang-formatted" ${source_checks}/misformatted.cpp)

# Every shell script of the tree, whatever its name and folder: scripts/check_scripts.cmake says how it
# knows one. The twin's tree holds a script with a finding in each folder that holds scripts, one
# without a suffix and one that others source, each of which shellcheck must name.
set(known_bad_scripts ${source_checks}/scripts)
foreach(script .ci/unquoted bench/unquoted.sh scripts/sourced.sh scripts/unquoted.sh tests/unquoted.sh)
    if(script MATCHES "sourced")
        file(WRITE ${known_bad_scripts}/${script} "# A script that others source.\n# shellcheck shell=bash\nrm -rf $1/files\n")
    else()
        file(WRITE ${known_bad_scripts}/${script} "#!/usr/bin/env bash\nrm -rf $1/files\n")
    endif()
endforeach()
newmain_find_tool(NEWMAIN_SHELLCHECK NAMES shellcheck)
set(shellcheck ${CMAKE_COMMAND} -DSHELLCHECK=${NEWMAIN_SHELLCHECK})
newmain_check(sources.shellcheck NEEDS NEWMAIN_SHELLCHECK LEFT_TO "${sources_left_to}"
    COMMAND ${shellcheck} -DROOT=${PROJECT_SOURCE_DIR} -DBUILD_TREE=${PROJECT_BINARY_DIR}
        -P ${scripts}/check_scripts.cmake
    KNOWN_BAD "In \\.ci/unquoted line.*In bench/unquoted\\.sh line.*In scripts/sourced\\.sh line.*In scripts/unquoted\\.sh line.*In tests/unquoted\\.sh line"
        -DROOT=${known_bad_scripts})
