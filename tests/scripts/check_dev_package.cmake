# Has a project built for another word size use the newmain-dev Debian package that SCRATCH holds: the
# package is for every machine (architecture all), so the consumer (tests/consumer), configured and
# built against the unpacked package with CXX, a compiler for 32-bit x86, must find it with
# find_package and build its program with f.
#   cmake -D SCRATCH=dir -D CONSUMER=tests/consumer -D CXX=i686-linux-gnu-g++ -D GENERATOR=name
#         -P check_dev_package.cmake

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/package_kinds.cmake)

file(GLOB package ${SCRATCH}/newmain-dev_*_all.deb)
if(NOT package)
    message(FATAL_ERROR "No newmain-dev package in ${SCRATCH}")
endif()
set(root ${SCRATCH}/dev-for-32-bit/root)
set(tree ${SCRATCH}/dev-for-32-bit/consumer)
file(REMOVE_RECURSE ${tree})
find_program(NEWMAIN_DPKG_DEB dpkg-deb)
newmain_unpack_package(${package} ${root})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CONSUMER} -B ${tree} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
        -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=i686 -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_PREFIX_PATH=${root}/usr -DNEWMAIN_FOUND_BY=find_package
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "A 32-bit project did not take ${package}:\n${output}")
endif()
# The consumer is a 32-bit build, and found newmain in the package.
file(STRINGS ${tree}/CMakeCache.txt found REGEX "^newmain_DIR:")
file(STRINGS ${tree}/CMakeFiles/${CMAKE_VERSION}/CMakeCXXCompiler.cmake word_size REGEX "CMAKE_CXX_SIZEOF_DATA_PTR")
if(NOT found MATCHES "=${root}/usr/" OR NOT word_size MATCHES "\"4\"")
    message(FATAL_ERROR "The consumer is no 32-bit build that found ${package}: '${found}', '${word_size}'")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${tree} OUTPUT_VARIABLE output ERROR_VARIABLE output
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "A 32-bit project did not build with f from ${package}:\n${output}")
endif()
