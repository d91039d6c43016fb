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
    KNOWN_BAD "code should be clang-formatted" ${clang_format} ${source_checks}/misformatted.cpp)

# Every script that CI and the set-up run, and those that they source, which are bash's.
file(GLOB shell_scripts LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/.ci/* ${PROJECT_SOURCE_DIR}/.ci/tools/*
    ${PROJECT_SOURCE_DIR}/scripts/* ${PROJECT_SOURCE_DIR}/bench/*.sh)
list(FILTER shell_scripts EXCLUDE REGEX "/scripts/machine-packages$|\\.cmake$|\\.jq$")
file(WRITE ${source_checks}/unquoted.sh "rm -rf $1/files\n")
newmain_find_tool(NEWMAIN_SHELLCHECK NAMES shellcheck)
set(shellcheck ${CMAKE_COMMAND} -E chdir ${PROJECT_SOURCE_DIR} ${NEWMAIN_SHELLCHECK} --external-sources)
newmain_check(sources.shellcheck NEEDS NEWMAIN_SHELLCHECK LEFT_TO "${sources_left_to}"
    COMMAND ${shellcheck} ${shell_scripts}
    KNOWN_BAD "SC2086" ${shellcheck} ${source_checks}/unquoted.sh)
