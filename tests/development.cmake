# Another project's use of f from an installed newmain, moved after installing: found by find_package,
# by FetchContent, or by pkg-config; and which versions of an installed newmain find_package takes.
if(NEWMAIN_INSTALL AND PROJECT_IS_TOP_LEVEL AND NOT CMAKE_CROSSCOMPILING AND NEWMAIN_TEST_OTHER_BUILDS)
    newmain_find_tool(NEWMAIN_PKG_CONFIG NAMES pkg-config pkgconf PACKAGE pkg-config)
    foreach(found_by find_package FetchContent pkg-config)
        set(needs "")
        if(found_by STREQUAL "pkg-config")
            set(needs NEWMAIN_PKG_CONFIG)
        endif()
        string(REPLACE "-" "_" name development.${found_by})
        newmain_add_tool_test(NAME ${name} NEEDS ${needs}
            COMMAND ${CMAKE_COMMAND} -DFOUND_BY=${found_by} -DBUILD_TREE=${PROJECT_BINARY_DIR} -DCONFIG=$<CONFIG>
                -DCONSUMER=${CMAKE_CURRENT_SOURCE_DIR}/consumer -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/${name}
                -DGENERATOR=${CMAKE_GENERATOR} -DCXX=${CMAKE_CXX_COMPILER} -DPKG_CONFIG=${NEWMAIN_PKG_CONFIG}
                -DVERSION=${PROJECT_VERSION} -P ${scripts}/check_consumer.cmake)
        set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    endforeach()
    # The versions that find_package takes of an installed newmain, one minor newer than this one; the
    # known-bad twin's version file demands the same minor, which the check must refuse to pass.
    set(versions_check ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
        -DCONSUMER=${CMAKE_CURRENT_SOURCE_DIR}/consumer -DGENERATOR=${CMAKE_GENERATOR} -DCXX=${CMAKE_CXX_COMPILER})
    add_test(NAME development.versions COMMAND ${versions_check}
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/development.versions -P ${scripts}/check_versions.cmake)
    newmain_expect_failure(versions_of_known_bad "Asked for newmain ${PROJECT_VERSION_MAJOR}\\.${PROJECT_VERSION_MINOR}, the consumer refused"
        ${versions_check} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/development.versions.known_bad
            -DCOMPATIBILITY=SameMinorVersion -P ${scripts}/check_versions.cmake)
    add_test(NAME development.versions.known_bad COMMAND ${versions_of_known_bad})
    set_tests_properties(development.versions development.versions.known_bad PROPERTIES TIMEOUT 300)
endif()
# The check of a program's exact output that those tests share, shown to fail on the known-bad subject
# writing the greeting twice.
if(NOT CMAKE_CROSSCOMPILING)
    newmain_expect_failure(greets_twice "wrote the bytes"
        ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:newmain_known_bad> -DTRACE=greets-twice -P ${scripts}/check_greets.cmake)
    add_test(NAME development.greets.known_bad COMMAND ${greets_twice})
endif()
