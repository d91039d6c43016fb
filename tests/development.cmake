# Another project's use of f from an installed newmain, moved after installing: through its CMake
# package, found by find_package or by FetchContent, and through its pkg-config file.

if(NEWMAIN_INSTALL AND PROJECT_IS_TOP_LEVEL AND NOT CMAKE_CROSSCOMPILING)
    find_program(NEWMAIN_PKG_CONFIG NAMES pkg-config pkgconf)
    if(NOT NEWMAIN_PKG_CONFIG)
        set(pkg_config_missing "pkg-config (Debian package pkg-config)")
    endif()
    foreach(road find_package FetchContent pkg-config)
        set(missing "")
        if(road STREQUAL "pkg-config")
            set(missing ${pkg_config_missing})
        endif()
        string(REPLACE "-" "_" name ${road})
        newmain_add_tool_test(NAME development.${name} MISSING ${missing}
            COMMAND ${CMAKE_COMMAND} -DROAD=${road} -DBUILD_TREE=${PROJECT_BINARY_DIR} -DCONFIG=$<CONFIG>
                -DCONSUMER=${CMAKE_CURRENT_SOURCE_DIR}/consumer -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/development.${name}
                -DGENERATOR=${CMAKE_GENERATOR} -DCXX=${CMAKE_CXX_COMPILER} -DPKG_CONFIG=${NEWMAIN_PKG_CONFIG}
                -DVERSION=${PROJECT_VERSION} -P ${scripts}/check_consumer.cmake)
        set_tests_properties(development.${name} PROPERTIES TIMEOUT 300)
    endforeach()
endif()
