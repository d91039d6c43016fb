# Installs the development files of a newmain one minor version newer than this one, made from SOURCE,
# and has another project (CONSUMER) ask find_package for versions of it: it must take any version of
# its major at least as new as asked, an older minor among them, and refuse a newer minor, the next
# major and the one before. Decoys of this version, installed from BUILD_TREE, lie on every road of the
# environment (other_project.cmake), which a project that refused the newer one must not go on to take.
# With COMPATIBILITY given, the installed version file is written again with that compatibility, as a
# known-bad one that this check must fail.
#   cmake -D SOURCE=dir -D BUILD_TREE=dir [-D CONFIG=Debug] -D VERSION=major.minor.patch
#         -D CONSUMER=tests/consumer -D SCRATCH=dir -D GENERATOR=name -D CXX=c++
#         [-D COMPATIBILITY=SameMinorVersion] -P check_versions.cmake

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/other_project.cmake)
# A build without a build type (a packager's plain one) has no configuration to name.
set(configuration "")
if(CONFIG)
    set(configuration --config ${CONFIG})
endif()

string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" wanted "${VERSION}")
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
math(EXPR newer_minor "${minor} + 1")
set(installed ${major}.${newer_minor}.0)

file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${apart} ${CMAKE_COMMAND} --install ${BUILD_TREE} ${configuration} --prefix ${SCRATCH}/this
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
newmain_decoys(${SCRATCH}/decoys ${SCRATCH}/this)

# The newer newmain: this source, given that version after project() has set its own.
file(WRITE ${SCRATCH}/newer_version.cmake "\
foreach(prefix PROJECT newmain CMAKE_PROJECT)
    set(\${prefix}_VERSION ${installed})
    set(\${prefix}_VERSION_MINOR ${newer_minor})
    set(\${prefix}_VERSION_PATCH 0)
endforeach()
")
execute_process(COMMAND ${apart} ${CMAKE_COMMAND} -S ${SOURCE} -B ${SCRATCH}/newmain -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_PROJECT_newmain_INCLUDE=${SCRATCH}/newer_version.cmake
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "newmain ${installed} did not configure:\n${output}")
endif()
set(prefix ${SCRATCH}/installed)
execute_process(COMMAND ${apart} ${CMAKE_COMMAND} --install ${SCRATCH}/newmain --component newmain_development --prefix ${prefix}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
if(COMPATIBILITY)
    include(CMakePackageConfigHelpers)
    write_basic_package_version_file(${prefix}/share/cmake/newmain/newmain-config-version.cmake
        VERSION ${installed} COMPATIBILITY ${COMPATIBILITY} ARCH_INDEPENDENT)
endif()

# The consumer, configured in a tree of its own, asking for a version: taken or refused.
set(taken ${major}.${minor} ${major}.${newer_minor})
math(EXPR newest_minor "${minor} + 2")
math(EXPR next_major "${major} + 1")
set(refused ${major}.${newest_minor} ${next_major}.0)
if(major GREATER 0)
    math(EXPR previous_major "${major} - 1")
    list(APPEND refused ${previous_major}.9)
endif()
foreach(wanted IN LISTS taken refused)
    execute_process(COMMAND ${apart} ${CMAKE_COMMAND} -S ${CONSUMER} -B ${SCRATCH}/consumer-wants-${wanted}
            -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix} ${only_the_prefix_given}
            -DNEWMAIN_FOUND_BY=find_package -DNEWMAIN_VERSION_WANTED=${wanted}
        OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    set(found "")
    if(status EQUAL 0)
        file(STRINGS ${SCRATCH}/consumer-wants-${wanted}/CMakeCache.txt found REGEX "^newmain_DIR:")
    endif()
    if(wanted IN_LIST taken AND NOT status EQUAL 0)
        message(SEND_ERROR "Asked for newmain ${wanted}, the consumer refused ${installed}:\n${output}")
    elseif(wanted IN_LIST taken AND NOT found STREQUAL "newmain_DIR:PATH=${prefix}/share/cmake/newmain")
        message(SEND_ERROR "Asked for newmain ${wanted}, the consumer took another than ${installed} in ${prefix}: ${found}")
    elseif(wanted IN_LIST refused AND (status EQUAL 0 OR NOT output MATCHES "version: ${major}\\.${newer_minor}\\.0"))
        message(SEND_ERROR "Asked for newmain ${wanted}, the consumer took ${installed}, or failed for another reason:\n${output}")
    endif()
endforeach()
