# Read by CPack before it makes each package: which components the package holds, and the release's
# time, which the archives give their files and strip gives a Windows program.

# A Debian or RPM package of each group (newmain and newmain-dev, or newmain-devel); an archive is one
# whole, with its files in one folder named for the package, as a monolithic one would be.
if(CPACK_GENERATOR STREQUAL "External")
    # The OCI image: the program and its license, from which cpack_oci_image.cmake takes them.
    set(CPACK_COMPONENTS_ALL newmain_program newmain_license)
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
elseif(CPACK_GENERATOR STREQUAL "RPM")
    set(CPACK_COMPONENTS_ALL newmain_program newmain_rpm newmain_development newmain_devel_rpm)
    set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
elseif(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_COMPONENTS_ALL newmain_program newmain_debian newmain_development newmain_dev_debian)
    set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
    # Each package's description begins with its own summary.
    unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
    # Without these CPack would leave the dependencies out of the package, and say nothing.
    if(NOT CPACK_NEWMAIN_DPKG_SHLIBDEPS OR NOT CPACK_NEWMAIN_FILE)
        message(FATAL_ERROR "The Debian package's dependencies are worked out with dpkg-shlibdeps and file: "
            "install dpkg-dev and file")
    endif()
    # A cross build's: dpkg-shlibdeps works for the target's architecture, and reads the symbols of the
    # release's C library for it in place of those of the cross compiler's copy, which it finds first,
    # since that package's own would make the package depend on the cross compiler's.
    if(CPACK_NEWMAIN_DEBIAN_RELEASE)
        set(architecture ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
        if(NOT architecture)
            message(FATAL_ERROR "The Debian package of this cross build names no architecture, so CPack would "
                "give it the build machine's: cmake/packaging.cmake names the target's, as dpkg-architecture "
                "has it for the target triplet")
        endif()
        set(ENV{DEB_HOST_ARCH} ${architecture})
        set(symbols /etc/dpkg/symbols/libc6-${architecture}-cross.symbols.${architecture})
        if(NOT EXISTS ${symbols})
            message(FATAL_ERROR "The Debian package for ${architecture} depends on the C library that "
                "${CPACK_NEWMAIN_DEBIAN_RELEASE} has for it, whose symbols dpkg-shlibdeps reads from ${symbols}: "
                "run scripts/setup-machine.sh, which puts them there")
        endif()
    endif()
else()
    set(CPACK_COMPONENTS_ALL ${CPACK_NEWMAIN_ARCHIVE_COMPONENTS})
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()

# The time is the caller's SOURCE_DATE_EPOCH, or else that of the last commit of newmain's own
# repository, read now so that a commit made since configuring counts. A tree outside any repository
# of newmain's own (an exported one, say) has no such time unless given one: say so, and take the
# present, for this package and any made after it in this run.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(release_time "")
    if(CPACK_NEWMAIN_GIT)
        execute_process(COMMAND "${CPACK_NEWMAIN_GIT}" rev-parse --show-toplevel
            WORKING_DIRECTORY "${CPACK_NEWMAIN_SOURCE_DIR}"
            OUTPUT_VARIABLE repository RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        file(REAL_PATH "${CPACK_NEWMAIN_SOURCE_DIR}" sources)
        if(status EQUAL 0 AND repository STREQUAL sources)
            execute_process(COMMAND "${CPACK_NEWMAIN_GIT}" log -1 --format=%ct
                WORKING_DIRECTORY "${CPACK_NEWMAIN_SOURCE_DIR}"
                OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        endif()
    endif()
    if(NOT release_time)
        string(TIMESTAMP release_time "%s" UTC)
        message(WARNING "${CPACK_NEWMAIN_SOURCE_DIR} is no git repository of its own and SOURCE_DATE_EPOCH "
            "is not set: these packages take the present time and will not be reproducible. Set "
            "SOURCE_DATE_EPOCH (for example to the release commit's time) to make them so.")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${release_time})
endif()
