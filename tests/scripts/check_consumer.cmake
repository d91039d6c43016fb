# Installs newmain from its build tree, moves the installed prefix elsewhere (or takes a prefix where a
# package installed it), and builds another project's program that calls f against it, finding newmain as FOUND_BY says: by find_package, by
# FetchContent or by pkg-config. The program must write exactly f's line and end with 0. By CMake, the
# project also installs and exports a target that passes newmain::greeting on (check_versions.cmake
# says which versions find_package takes). Decoys of newmain lie on every road of the environment
# (other_project.cmake), and the project, built apart from it, must find none of them. With BROKEN,
# that file of the install goes before the project looks, as a known-bad install that must fail.
#   cmake -D FOUND_BY=find_package|FetchContent|pkg-config -D BUILD_TREE=dir|PREFIX=dir [-D CONFIG=Debug]
#         -D CONSUMER=tests/consumer -D SCRATCH=dir -D GENERATOR=name -D CXX=c++ [-D PKG_CONFIG=pkg-config]
#         -D VERSION=major.minor.patch -D GREETING=line -D LINE_END=hex [-D BROKEN=path] -P check_consumer.cmake
# VERSION is newmain's own; the consumer asks for its major and minor version. GREETING and LINE_END:
# what the program must write (check_greets.cmake). BROKEN: a path under the install's prefix.
# PREFIX: an installed newmain to build against as it is, in place of the build tree's.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/other_project.cmake)
# A build without a build type (a packager's plain one) has no configuration to name.
set(configuration "")
if(CONFIG)
    set(configuration --config ${CONFIG})
endif()

file(REMOVE_RECURSE ${SCRATCH})
if(PREFIX)
    set(prefix ${PREFIX})
    newmain_decoys(${SCRATCH}/decoys ${prefix})
else()
    execute_process(COMMAND ${apart} ${CMAKE_COMMAND} --install ${BUILD_TREE} ${configuration} --prefix ${SCRATCH}/installed
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    newmain_decoys(${SCRATCH}/decoys ${SCRATCH}/installed)
    file(RENAME ${SCRATCH}/installed ${SCRATCH}/moved)
    set(prefix ${SCRATCH}/moved)
endif()
if(BROKEN)
    if(NOT EXISTS ${prefix}/${BROKEN})
        message(FATAL_ERROR "The install holds no ${BROKEN} to leave out")
    endif()
    file(REMOVE ${prefix}/${BROKEN})
endif()

# Runs the consumer's program, which must greet exactly once and succeed.
function(check_greets program)
    execute_process(COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} "-DGREETING=${GREETING}" -DLINE_END=${LINE_END}
            -P ${CMAKE_CURRENT_LIST_DIR}/check_greets.cmake
        OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(SEND_ERROR "${report}")
    endif()
endfunction()

# Configures the consumer in a tree of its own with the version of newmain it wants.
function(configure_consumer tree wanted)
    execute_process(COMMAND ${apart} ${CMAKE_COMMAND} -S ${CONSUMER} -B ${tree} -G ${GENERATOR}
            -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${prefix} ${only_the_prefix_given}
            -DNEWMAIN_FOUND_BY=${FOUND_BY} -DNEWMAIN_VERSION_WANTED=${wanted}
        OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    set(status ${status} PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

if(FOUND_BY STREQUAL "pkg-config")
    # The prefix's folder in place of pkg-config's own, which are the system's.
    set(pkg_config ${apart} PKG_CONFIG_LIBDIR=${prefix}/share/pkgconfig ${PKG_CONFIG})
    execute_process(COMMAND ${pkg_config} --cflags newmain OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${pkg_config} --modversion newmain OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    if(NOT version STREQUAL VERSION)
        message(SEND_ERROR "pkg-config gives newmain's version as '${version}', not ${VERSION}")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    execute_process(COMMAND ${apart} ${CXX} ${flags} ${CONSUMER}/app.cpp -o ${SCRATCH}/app COMMAND_ERROR_IS_FATAL ANY)
    check_greets(${SCRATCH}/app)
    return()
endif()

string(REGEX MATCH "^[0-9]+\\.[0-9]+" wanted "${VERSION}")
configure_consumer(${SCRATCH}/consumer ${wanted})
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The consumer did not configure against ${prefix}:\n${output}")
endif()
file(STRINGS ${SCRATCH}/consumer/CMakeCache.txt found REGEX "^newmain_DIR:")
if(NOT found STREQUAL "newmain_DIR:PATH=${prefix}/share/cmake/newmain")
    message(FATAL_ERROR "The consumer found another newmain than the one in ${prefix}: ${found}")
endif()
execute_process(COMMAND ${apart} ${CMAKE_COMMAND} --build ${SCRATCH}/consumer --config Release
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The consumer did not build against ${prefix}:\n${output}")
endif()
execute_process(COMMAND ${apart} ${CMAKE_COMMAND} --install ${SCRATCH}/consumer --config Release --prefix ${SCRATCH}/consumer-installed
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
check_greets(${SCRATCH}/consumer-installed/bin/consumer_app)
foreach(exported ${SCRATCH}/consumer/consumer-targets.cmake ${SCRATCH}/consumer-installed/share/cmake/consumer/consumer_targets.cmake)
    file(STRINGS ${exported} links REGEX "INTERFACE_LINK_LIBRARIES \"newmain::greeting\"")
    if(NOT links)
        message(SEND_ERROR "${exported} does not pass newmain::greeting on")
    endif()
endforeach()
