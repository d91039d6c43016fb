# Has a project built for another word size use the newmain-dev Debian package in the folder PACKAGES: the
# package is for every machine (architecture all), so the consumer (tests/consumer), configured and
# built against the unpacked package with CXX, a compiler for 32-bit x86, must find it with
# find_package and build its program with f, and none of the decoys of newmain that lie on every road of
# the environment (other_project.cmake).
# With TAMPER, as a known-bad twin, the package's version file is written again as one that holds to
# the word size of the machine that made it, which the 32-bit project must then refuse.
#   cmake -D PACKAGES=dir -D SCRATCH=dir -D CONSUMER=tests/consumer -D CXX=i686-linux-gnu-g++
#         -D GENERATOR=name -D VERSION=major.minor.patch [-D TAMPER=ON] -P check_dev_package.cmake
# The package is the one in PACKAGES for every architecture; the consumer asks for VERSION's major and
# minor, in SCRATCH.

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/package_kinds.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/other_project.cmake)

find_program(NEWMAIN_DPKG_DEB dpkg-deb)
file(GLOB debian_packages ${PACKAGES}/*.deb)
set(package "")
foreach(each IN LISTS debian_packages)
    execute_process(COMMAND ${NEWMAIN_DPKG_DEB} --field ${each} Architecture OUTPUT_VARIABLE architecture
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(architecture STREQUAL "all")
        set(package ${each})
    endif()
endforeach()
if(NOT package)
    message(FATAL_ERROR "No Debian package for every architecture in ${PACKAGES}")
endif()
string(REGEX MATCH "^[0-9]+\\.[0-9]+" wanted "${VERSION}")
set(root ${SCRATCH}/root)
set(tree ${SCRATCH}/consumer)
file(REMOVE_RECURSE ${tree})
newmain_unpack_package(${package} ${root})
newmain_decoys(${SCRATCH}/decoys ${root})
if(TAMPER)
    include(CMakePackageConfigHelpers)
    set(CMAKE_SIZEOF_VOID_P 8)
    write_basic_package_version_file(${root}/usr/share/cmake/newmain/newmain-config-version.cmake
        VERSION ${VERSION} COMPATIBILITY SameMajorVersion)
endif()
execute_process(COMMAND ${apart} ${CMAKE_COMMAND} -S ${CONSUMER} -B ${tree} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
        -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=i686 -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_PREFIX_PATH=${root}/usr ${only_the_prefix_given} -DNEWMAIN_FOUND_BY=find_package
        -DNEWMAIN_VERSION_WANTED=${wanted}
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "A 32-bit project did not take ${package}:\n${output}")
endif()
# The consumer is a 32-bit build, and found newmain in the package.
file(STRINGS ${tree}/CMakeCache.txt found REGEX "^newmain_DIR:")
file(STRINGS ${tree}/CMakeFiles/${CMAKE_VERSION}/CMakeCXXCompiler.cmake word_size REGEX "CMAKE_CXX_SIZEOF_DATA_PTR")
string(FIND "${found}" "=${root}/usr/" in_package)
if(NOT in_package GREATER 0 OR NOT word_size MATCHES "\"4\"")
    message(FATAL_ERROR "The consumer is no 32-bit build that found ${package}: '${found}', '${word_size}'")
endif()
execute_process(COMMAND ${apart} ${CMAKE_COMMAND} --build ${tree} OUTPUT_VARIABLE output ERROR_VARIABLE output
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "A 32-bit project did not build with f from ${package}:\n${output}")
endif()
