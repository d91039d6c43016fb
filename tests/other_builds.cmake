# newmain built again as others build it, each in a scratch tree with this build's compiler or toolchain
# file: a packager's plain build, with what a packager may add that could drop f (link-time
# optimisation and the removal of unused sections, both at once), whose program must keep the
# promises; a parent project that embeds it (embedding/), which gets none of newmain's tests, packages
# or programs unless it asks for its install; and another project (consumer/) that uses f from an
# installed, moved newmain, found by find_package, by FetchContent or by pkg-config, and finds a newer
# one by the versions it should. Each is built apart from the caller's environment, and one that finds
# newmain finds only the newmain it is given, with decoys on every road of its environment
# (scripts/other_project.cmake); each that installs newmain has a known-bad twin whose install lacks a
# file. How another project takes newmain in is the same for every target, so a cross build leaves that
# to the native lanes.
include(${scripts}/other_project.cmake)

set(tree ${CMAKE_CURRENT_BINARY_DIR}/executable.plain_build)
newmain_check(executable.plain_build
    COMMAND ${apart} ${CMAKE_CTEST_COMMAND} -C Release --build-and-test ${PROJECT_SOURCE_DIR} ${tree}
        --build-generator ${CMAKE_GENERATOR} --build-target newmain --build-noclean
        --build-options ${this_toolchain} -DCMAKE_BUILD_TYPE=Release -DNEWMAIN_STATIC=${NEWMAIN_STATIC}
            -DNEWMAIN_BUILD_TESTING=OFF -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON
            "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections" -DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections
        --test-command ${check_program} -DPROGRAM=${tree}${release_folder}/newmain${CMAKE_EXECUTABLE_SUFFIX}
            -DSYMBOL=f\(\) ${imports_check} ${hardening_check} ${check_program_script}
    PROPERTIES TIMEOUT 300)

set(native_lanes_take_it_in "")
if(CMAKE_CROSSCOMPILING)
    set(native_lanes_take_it_in "another project takes newmain in alike for every target, as the native lanes prove")
endif()
# The parent has a greeting target of its own and no GoogleTest.
set(embedding_tests embedding.as_subdirectory embedding.installs_newmain_on_request)
set(embedding_installs OFF ON)
foreach(name install IN ZIP_LISTS embedding_tests embedding_installs)
    set(tree ${CMAKE_CURRENT_BINARY_DIR}/${name})
    newmain_check(${name} LEFT_TO "${native_lanes_take_it_in}"
        COMMAND ${apart} ${CMAKE_CTEST_COMMAND} -C Release --build-and-test ${CMAKE_CURRENT_SOURCE_DIR}/embedding ${tree}
            --build-generator ${CMAKE_GENERATOR} --build-noclean
            --build-options ${this_toolchain} -DCMAKE_BUILD_TYPE=Release -DNEWMAIN_SOURCE_DIR=${PROJECT_SOURCE_DIR}
                -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DNEWMAIN_INSTALL=${install}
                "-DEXPECTED_GREETING=${greeting}" -DEXPECTED_LINE_END=${line_end}
            --test-command ${CMAKE_COMMAND} -DTREE=${tree} -DRELEASE_FOLDER=${release_folder}
                -DNEWMAIN_INSTALL=${install} -P ${CMAKE_CURRENT_SOURCE_DIR}/embedding/check.cmake
        PROPERTIES TIMEOUT 300)
endforeach()

# The check of a program's exact output that the other projects' checks share: the probe greets once;
# the known-bad subject, writing the greeting twice, must fail it.
set(greets_check ${CMAKE_COMMAND} "-DGREETING=${greeting}" -DLINE_END=${line_end})
set(greets_left_to "")
if(CMAKE_CROSSCOMPILING)
    set(greets_left_to "it proves the check that the other projects' builds share, which the native lanes make")
endif()
newmain_check(development.greets LEFT_TO "${greets_left_to}"
    COMMAND ${greets_check} -DPROGRAM=$<TARGET_FILE:newmain_greeting_probe> -P ${scripts}/check_greets.cmake
    KNOWN_BAD "wrote the bytes" -DPROGRAM=$<TARGET_FILE:newmain_known_bad> -DTRACE=greets-twice)

# An installed newmain, which an embedded one or one that installs nothing is not.
set(development_not_here "")
if(NOT NEWMAIN_INSTALL OR NOT PROJECT_IS_TOP_LEVEL)
    set(development_not_here "newmain installs nothing here (NEWMAIN_INSTALL is off, or it is embedded)")
endif()
newmain_find_tool(NEWMAIN_PKG_CONFIG NAMES pkg-config pkgconf PACKAGE pkg-config)
# Each road's twin leaves out of the install a file that a decoy would stand in for, were it found:
# find_package's CMake package, the header that FetchContent's target gives, and pkg-config's file.
set(found_by_roads find_package FetchContent pkg-config)
set(broken_files share/cmake/newmain/newmain-config.cmake include/newmain/file.h share/pkgconfig/newmain.pc)
set(broken_said "Could not find a package configuration file provided by \"newmain\""
    "did not build against .*file\\.h" "Package newmain was not found in the pkg-config search path")
foreach(found_by broken said IN ZIP_LISTS found_by_roads broken_files broken_said)
    set(needs "")
    if(found_by STREQUAL "pkg-config")
        set(needs NEWMAIN_PKG_CONFIG)
    endif()
    string(REPLACE "-" "_" name development.${found_by})
    set(consumer_check ${CMAKE_COMMAND} -DFOUND_BY=${found_by} -DBUILD_TREE=${PROJECT_BINARY_DIR} -DCONFIG=$<CONFIG>
        -DCONSUMER=${CMAKE_CURRENT_SOURCE_DIR}/consumer -DGENERATOR=${CMAKE_GENERATOR} -DCXX=${CMAKE_CXX_COMPILER}
        -DPKG_CONFIG=${NEWMAIN_PKG_CONFIG} -DVERSION=${PROJECT_VERSION} "-DGREETING=${greeting}" -DLINE_END=${line_end})
    newmain_check(${name} NEEDS ${needs} NOT_HERE "${development_not_here}" LEFT_TO "${native_lanes_take_it_in}"
        COMMAND ${consumer_check} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/${name} -P ${scripts}/check_consumer.cmake
        KNOWN_BAD "${said}" -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/${name}.known_bad -DBROKEN=${broken}
        PROPERTIES TIMEOUT 300)
endforeach()
# The versions that find_package takes of an installed newmain, one minor newer than this one; the
# known-bad twin's version file demands the same minor, which the check must refuse to pass.
set(versions_check ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD_TREE=${PROJECT_BINARY_DIR}
    -DCONFIG=$<CONFIG> -DVERSION=${PROJECT_VERSION}
    -DCONSUMER=${CMAKE_CURRENT_SOURCE_DIR}/consumer -DGENERATOR=${CMAKE_GENERATOR} -DCXX=${CMAKE_CXX_COMPILER})
newmain_check(development.versions NOT_HERE "${development_not_here}" LEFT_TO "${native_lanes_take_it_in}"
    COMMAND ${versions_check} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/development.versions
        -P ${scripts}/check_versions.cmake
    KNOWN_BAD "Asked for newmain ${PROJECT_VERSION_MAJOR}\\.${PROJECT_VERSION_MINOR}, the consumer refused"
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/development.versions.known_bad -DCOMPATIBILITY=SameMinorVersion
    PROPERTIES TIMEOUT 300)
