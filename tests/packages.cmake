# The packages that CPack makes, and Debian's checks of its package.

# The packages hold the license and a stripped program that still carries f; a Debian package's
# program runs from a scratch root; the source package holds sources alone.
if(NEWMAIN_INSTALL AND PROJECT_IS_TOP_LEVEL AND newmain_package_generators)
    set(packages ${CMAKE_CURRENT_BINARY_DIR}/packages)
    list(JOIN newmain_packaging_missing " and " packaging_missing)
    newmain_add_tool_test(NAME package.contents MISSING ${packaging_missing}
        COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DCPACK_CONFIG=${PROJECT_BINARY_DIR}/CPackConfig.cmake
            -DCPACK_SOURCE_CONFIG=${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake
            -DSCRATCH=${packages} -DNM=${CMAKE_NM} -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
            -DSTATIC=${NEWMAIN_STATIC} -DCONFIG=$<CONFIG>
            -P ${scripts}/check_packages.cmake)
    set_tests_properties(package.contents PROPERTIES TIMEOUT 300 FIXTURES_SETUP packages)

    # Debian's own checks of a package, every tag of every level, find nothing.
    if("DEB" IN_LIST newmain_package_generators)
        find_program(NEWMAIN_LINTIAN lintian)
        if(NOT NEWMAIN_LINTIAN)
            set(lintian_missing "lintian (Debian package lintian)")
        endif()
        newmain_add_tool_test(NAME package.lintian MISSING ${lintian_missing}
            COMMAND ${CMAKE_COMMAND} -DLINTIAN=${NEWMAIN_LINTIAN} -DSCRATCH=${packages}
                -P ${scripts}/check_lintian.cmake)
        set_tests_properties(package.lintian PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED packages)
    endif()
endif()
