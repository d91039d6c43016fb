# Install rules and packages of newmain, laid out as each platform's users and packagers expect.
# Included from the top-level CMakeLists.txt when NEWMAIN_INSTALL is on.

# Components, each a part that an install or a package takes or leaves:
# - newmain_program: the program, in bin/ (on Linux with its manual page);
# - newmain_license: the license as it is;
# - newmain_development: what another project needs to use f: the header, in a folder of newmain's
#   own, a CMake package and a pkg-config file, all the same on every machine;
# - newmain_debian, newmain_dev_debian: Debian's copyright file and changelog for the packages newmain
#   and newmain-dev, which carry them in place of the license (EXCLUDE_FROM_ALL: only they ask);
# - newmain_rpm, newmain_devel_rpm: the license where an RPM package keeps it, for newmain and
#   newmain-devel (EXCLUDE_FROM_ALL: only they ask);
# - newmain_beside (Windows and WASI): the program with its license beside it, as the Windows ZIP and
#   the WebAssembly module's tarball lay them out, the license named as each platform's users expect.
install(TARGETS newmain RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT newmain_program)
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    # A stripped program (the packages', or cmake --install --strip) also leaves out the toolchain's
    # version notes, which nothing reads and strip keeps.
    if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
        set(installed_program "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:newmain>")
    else()
        set(installed_program "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:newmain>")
    endif()
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment \"\$ENV{DESTDIR}${installed_program}\"
        COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT newmain_program)
endif()
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT newmain_license)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/licenses/newmain COMPONENT newmain_rpm EXCLUDE_FROM_ALL)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/licenses/newmain-devel COMPONENT newmain_devel_rpm
    EXCLUDE_FROM_ALL)
if(WIN32 OR CMAKE_SYSTEM_NAME STREQUAL "WASI")
    set(license_beside LICENSE)
    if(WIN32)
        set(license_beside LICENSE.txt)
    endif()
    install(TARGETS newmain RUNTIME DESTINATION . COMPONENT newmain_beside EXCLUDE_FROM_ALL)
    install(FILES LICENSE DESTINATION . RENAME ${license_beside} COMPONENT newmain_beside EXCLUDE_FROM_ALL)
endif()

# The development files. The header defines f, so it holds nothing of this machine's, and the CMake
# package and pkg-config file lie where every machine's find_package and pkg-config look.
install(FILES include/file.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/newmain COMPONENT newmain_development)
install(TARGETS newmain_greeting EXPORT newmain_targets)
set(package_folder ${CMAKE_INSTALL_DATADIR}/cmake/newmain)
install(EXPORT newmain_targets NAMESPACE newmain:: FILE newmain-targets.cmake DESTINATION ${package_folder}
    COMPONENT newmain_development)
# The build tree is a package too, so that a parent's build tree can export targets that use it.
export(EXPORT newmain_targets NAMESPACE newmain:: FILE newmain-targets.cmake)
include(CMakePackageConfigHelpers)
# Any machine's project may use them, and they are the same, to the bit, whichever machine's build
# made them: the version file holds no word size, not even in the check that ARCH_INDEPENDENT skips.
block(SCOPE_FOR VARIABLES)
    unset(CMAKE_SIZEOF_VOID_P)
    write_basic_package_version_file(newmain-config-version.cmake COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
endblock()
configure_file(cmake/install-config.cmake newmain-config.cmake COPYONLY)
install(FILES ${PROJECT_BINARY_DIR}/newmain-config.cmake ${PROJECT_BINARY_DIR}/newmain-config-version.cmake
    DESTINATION ${package_folder} COMPONENT newmain_development)
# The pkg-config file finds the header from where it lies, so that a prefix can be moved.
set(pkg_config_folder ${CMAKE_INSTALL_DATADIR}/pkgconfig)
file(RELATIVE_PATH header_folder_from_pkg_config ${CMAKE_INSTALL_FULL_DATADIR}/pkgconfig
    ${CMAKE_INSTALL_FULL_INCLUDEDIR}/newmain)
configure_file(cmake/newmain.pc.in newmain.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/newmain.pc DESTINATION ${pkg_config_folder} COMPONENT newmain_development)

if(NOT WIN32)
    # The manual page and the Debian changelog, compressed as Debian wants them. gzip -n leaves out
    # the file's name and time, so that the same text always gives the same bytes; written through the
    # shell, each file is as new as its making, where gzip would give it its source's time as a faked
    # clock (faketime) reads it, days ahead, which make would then take for clock skew.
    find_program(NEWMAIN_GZIP gzip REQUIRED)
    # The manual page quotes the line that f writes, as file.h gives it, and is dated as the newest entry
    # of the changelog, which names the release.
    file(STRINGS include/file.h greeting_call REGEX "puts\\(\"")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS include/file.h)
    if(NOT greeting_call MATCHES "puts\\(\"([^\"]*)\"\\)")
        message(FATAL_ERROR "include/file.h has no call of puts with the line that f writes, which the manual page quotes")
    endif()
    set(NEWMAIN_GREETING "${CMAKE_MATCH_1}")
    include(cmake/release_date.cmake)
    newmain_release_date(NEWMAIN_RELEASE_DATE packaging/changelog)
    configure_file(doc/newmain.1.in newmain.1 @ONLY)
    configure_file(packaging/changelog changelog COPYONLY)
    add_custom_command(OUTPUT newmain.1.gz changelog.gz
        COMMAND ${NEWMAIN_GZIP} -9nc newmain.1 > newmain.1.gz
        COMMAND ${NEWMAIN_GZIP} -9nc changelog > changelog.gz
        DEPENDS ${PROJECT_BINARY_DIR}/newmain.1 ${PROJECT_BINARY_DIR}/changelog
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        COMMENT "Compressing the manual page and the changelog")
    add_custom_target(newmain_documents ALL DEPENDS newmain.1.gz changelog.gz)
    install(FILES ${PROJECT_BINARY_DIR}/newmain.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT newmain_program)

    # Debian's machine-readable copyright file, made from the license: its copyright line, then its
    # permission text with each line indented and each empty line a lone dot.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
    file(STRINGS LICENSE license_lines)
    list(FILTER license_lines INCLUDE REGEX "^Copyright \\(c\\) ")
    string(REGEX REPLACE "^Copyright \\(c\\) " "" copyright_holders "${license_lines}")
    file(READ LICENSE license_text)
    string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n+" "" license_text "${license_text}")
    string(STRIP "${license_text}" license_text)
    string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
    string(REPLACE "\n" "\n " license_text "${license_text}")
    file(WRITE ${PROJECT_BINARY_DIR}/copyright "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${copyright_holders}
License: Expat
 ${license_text}
")
    install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT newmain_debian EXCLUDE_FROM_ALL)
    install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/newmain-dev COMPONENT newmain_dev_debian EXCLUDE_FROM_ALL)
    if(NEWMAIN_STATIC)
        # Debian wants programs linked dynamically; this one is static on purpose, and says so.
        file(WRITE ${PROJECT_BINARY_DIR}/lintian-overrides "\
# Linked statically on purpose (NEWMAIN_STATIC): its start needs no dynamic loader.
${PROJECT_NAME}: statically-linked-binary [usr/bin/newmain]
")
        install(FILES ${PROJECT_BINARY_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            RENAME ${PROJECT_NAME} COMPONENT newmain_debian EXCLUDE_FROM_ALL)
    endif()
endif()

# A project that embeds newmain and installs it makes packages of its own, which take in newmain's
# install rules: the rest is for newmain's own packages.
if(NOT PROJECT_IS_TOP_LEVEL)
    return()
endif()
# Emscripten's program and a bare-metal program have no package format of their own here: such a
# build installs, and makes no package.
set(newmain_package_generators "")
if(EMSCRIPTEN OR CMAKE_SYSTEM_NAME STREQUAL "Generic")
    return()
endif()

# Packages ship stripped programs; the build tree keeps its symbols for the tests. They are made once,
# in the build tree's packages folder, by package.contents or a plain cpack: the files that the tests
# read are those that scripts/release gathers.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGE_VENDOR "the newmain authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console program that ends at once with success")
# Debian shows the description as it is, so it is wrapped here.
set(CPACK_PACKAGE_DESCRIPTION "\
newmain ends at once with exit status 0 and prints nothing, whatever its
command line: it examines no argument, reads nothing from standard input
and writes nothing to standard output or standard error.
.
It carries the routine f, which writes a greeting line to standard
output; nothing in the program calls it.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The maintainer is whoever signed the newest changelog entry, unless the packager says otherwise.
file(STRINGS packaging/changelog changelog_signatures REGEX "^ -- ")
list(GET changelog_signatures 0 newest_signature)
string(REGEX REPLACE "^ -- (.+>)  .*$" "\\1" CPACK_PACKAGE_CONTACT "${newest_signature}")

# The machine and C runtime that the program is for, as GNU names them (its target triplet), which
# its SPDX document states and a tarball's name says: what the toolchain file names in target_triplet,
# or what the compiler says that it builds for.
if(NOT target_triplet)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE target_triplet
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_NEWMAIN_MACHINE "${CMAKE_SYSTEM_NAME} on ${CMAKE_SYSTEM_PROCESSOR} (${target_triplet})")

# An archive holds the program and its license side by side where it is run from where it lies (the
# Windows ZIP, and a WebAssembly module, which runs under any WASI runtime on any system), and on
# Linux what an install puts under its prefix.
set(rpm_machine "")
set(newmain_no_rpm_because "RPM packages are of Linux programs")
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_NEWMAIN_ARCHIVE_COMPONENTS newmain_beside)
    # Windows' own names for its 32-bit and 64-bit systems.
    math(EXPR word_size "8 * ${CMAKE_SIZEOF_VOID_P}")
    set(CPACK_SYSTEM_NAME win${word_size})
elseif(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    set(CPACK_SYSTEM_NAME ${target_triplet})
    set(CPACK_GENERATOR TGZ)
    set(CPACK_NEWMAIN_ARCHIVE_COMPONENTS newmain_beside)
else()
    set(CPACK_SYSTEM_NAME ${target_triplet})
    set(CPACK_GENERATOR TGZ)
    set(CPACK_NEWMAIN_ARCHIVE_COMPONENTS newmain_program newmain_license newmain_development)
    # A Debian package of the program for this machine, or for a machine that a Debian release supports
    # (its toolchain file names the release), where Debian's tools are. Its dependencies are worked out by dpkg-shlibdeps from
    # the symbols of the C library that it links with: natively this machine's own; in a cross build
    # those of the release's C library for the target, which the machine set-up gives dpkg-shlibdeps for
    # the cross compiler's copy of it, so that the package depends on the target's libc6 and not on the
    # cross compiler's (cpack_project_config.cmake stops if they are missing).
    # Debian's name for the machine, natively this one's, which the record gives whoever holds the
    # lanes that ship to the machines that Debian carries (scripts/release).
    find_program(NEWMAIN_DPKG_ARCHITECTURE dpkg-architecture)
    set(debian_architecture "")
    if(NEWMAIN_DPKG_ARCHITECTURE)
        set(host_only -qDEB_HOST_ARCH)
        if(CMAKE_CROSSCOMPILING)
            set(host_only -t ${target_triplet} -qDEB_HOST_ARCH)
        endif()
        execute_process(COMMAND ${NEWMAIN_DPKG_ARCHITECTURE} ${host_only}
            OUTPUT_VARIABLE debian_architecture OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE said RESULT_VARIABLE status)
        if(NOT status EQUAL 0 OR NOT debian_architecture)
            message(FATAL_ERROR "dpkg-architecture (Debian package dpkg-dev) names no Debian architecture for "
                "${target_triplet}, the target of this build (${status}): ${said}")
        endif()
    endif()
    newmain_record(debian_architecture "${debian_architecture}")
    newmain_record(debian_release "${debian_release}")
    if(debian_architecture AND (NOT CMAKE_CROSSCOMPILING OR debian_release))
        list(APPEND CPACK_GENERATOR DEB)
        set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
        set(CPACK_DEBIAN_PACKAGE_SOURCE ${PROJECT_NAME})
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
        if(CMAKE_CROSSCOMPILING)
            set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${debian_architecture})
            set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_FIND_ROOT_PATH}/lib)
            set(CPACK_NEWMAIN_DEBIAN_RELEASE ${debian_release})
        endif()
        # Two Debian packages: newmain, the program, and newmain-dev, what another project needs to use
        # f, the same for every machine. Each carries Debian's copyright file and changelog.
        set(CPACK_COMPONENT_NEWMAIN_PROGRAM_GROUP program)
        set(CPACK_COMPONENT_NEWMAIN_DEBIAN_GROUP program)
        set(CPACK_COMPONENT_NEWMAIN_DEVELOPMENT_GROUP development)
        set(CPACK_COMPONENT_NEWMAIN_DEV_DEBIAN_GROUP development)
        set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME ${PROJECT_NAME})
        set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
        set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
        set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${PROJECT_NAME}-dev)
        set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
        set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_ARCHITECTURE all)
        set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "\
greeting routine f of newmain (header, CMake package, pkg-config file)
The header file.h defines the routine f, which writes a greeting line to
standard output and returns 0, or 1 if the stream refuses it.
Include it from one source file of a program: it holds f's definition.
.
Projects find it with CMake's find_package(newmain) as the target
newmain::greeting, or with pkg-config as newmain.")
    endif()

    # The machine and C library, as the tables below name them: the target's GNU triplet without its
    # vendor (clang's x86_64-pc-linux-gnu is gcc's x86_64-linux-gnu).
    string(REGEX REPLACE "^([^-]+)-(pc|unknown)-" "\\1-" gnu_machine "${target_triplet}")

    # A container image of a static program on musl, which needs nothing of the image but itself: made
    # from scratch, in an OCI image layout, by CPack's External generator (cpack_oci_image.cmake), and
    # for the machine as OCI names it. There is one, of x86-64, the one machine with a static musl lane;
    # another machine's image would go beside it in the layout's index, not in a download of its own.
    set(oci_architecture_of_x86_64-linux-musl amd64)
    if(NEWMAIN_STATIC AND oci_architecture_of_${gnu_machine})
        list(APPEND CPACK_GENERATOR External)
        set(CPACK_EXTERNAL_ENABLE_STAGING ON)
        set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/cpack_oci_image.cmake)
        set(CPACK_NEWMAIN_OCI_IMAGE ${PROJECT_NAME}-${PROJECT_VERSION}-oci.tar)
        set(CPACK_NEWMAIN_OCI_ARCHITECTURE ${oci_architecture_of_${gnu_machine}})
    endif()

    # RPM packages of the program, for each machine that Fedora's or openSUSE's ports carry, on glibc:
    # newmain, and newmain-devel, what another project needs to use f, the same for every machine. RPM
    # names the machines its own way. CPack makes them when asked for (cpack -G RPM), as package.rpm
    # does, so that a plain cpack needs no rpmbuild.
    set(rpm_machine_of_x86_64-linux-gnu x86_64)
    set(rpm_machine_of_aarch64-linux-gnu aarch64)
    set(rpm_machine_of_powerpc64le-linux-gnu ppc64le)
    set(rpm_machine_of_s390x-linux-gnu s390x)
    set(rpm_machine_of_riscv64-linux-gnu riscv64)
    set(rpm_machine_of_arm-linux-gnueabihf armv7hl)
    set(rpm_machine_of_i686-linux-gnu i686)
    # A static program is none that the RPM distributions would take (their rules, and rpmlint, forbid it).
    if(NOT NEWMAIN_C_LIBRARY STREQUAL "glibc" OR NOT rpm_machine_of_${gnu_machine})
        set(newmain_no_rpm_because "no RPM distribution carries this lane's machine and C library")
    elseif(NEWMAIN_STATIC)
        set(newmain_no_rpm_because "the RPM distributions take no static program")
    else()
        set(rpm_machine "${rpm_machine_of_${gnu_machine}}")
    endif()
    if(rpm_machine)
        set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
        set(CPACK_RPM_PACKAGE_ARCHITECTURE ${rpm_machine})
        set(CPACK_RPM_PACKAGE_RELEASE 1)
        set(CPACK_RPM_PACKAGE_LICENSE MIT)
        set(CPACK_COMPONENT_NEWMAIN_RPM_GROUP program)
        set(CPACK_COMPONENT_NEWMAIN_DEVEL_RPM_GROUP development)
        set(CPACK_RPM_PROGRAM_PACKAGE_NAME ${PROJECT_NAME})
        set(CPACK_RPM_PROGRAM_PACKAGE_SUMMARY "Console program that ends at once with success")
        string(REPLACE "\n.\n" "\n\n" CPACK_RPM_PROGRAM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
        # The packages install where the distributions put such files, and own their own folders alone;
        # CPack makes an RPM package relocatable if either of these says so.
        set(CPACK_PACKAGE_RELOCATABLE OFF)
        set(CPACK_RPM_PACKAGE_RELOCATABLE OFF)
        set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/include /usr/share/cmake /usr/share/licenses
            /usr/share/man /usr/share/man/man1 /usr/share/pkgconfig)
        set(CPACK_RPM_DEVELOPMENT_PACKAGE_NAME ${PROJECT_NAME}-devel)
        set(CPACK_RPM_DEVELOPMENT_PACKAGE_ARCHITECTURE noarch)
        set(CPACK_RPM_DEVELOPMENT_PACKAGE_SUMMARY "Greeting routine f of newmain (header, CMake package, pkg-config file)")
        set(CPACK_RPM_DEVELOPMENT_PACKAGE_DESCRIPTION "\
The header file.h defines the routine f, which writes a greeting line to
standard output and returns 0, or 1 if the stream refuses it. Include it
from one source file of a program: it holds f's definition. Projects find
it with CMake's find_package(newmain) as the target newmain::greeting, or
with pkg-config as newmain.")
        # The package takes its times from SOURCE_DATE_EPOCH (cpack_project_config.cmake), names no
        # builder's host, and is compressed and hashed as said here, so that it is the same for every
        # builder (whose ~/.rpmmacros package.rpm and scripts/release keep out, with a home of their own). Its program is stripped already and may be
        # another machine's, which rpmbuild's own scripts would read as this one's.
        set(CPACK_RPM_SPEC_MORE_DEFINE "%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _buildhost reproducible
%define _build_id_links none
%define _binary_payload w9.gzdio
%define _binary_filedigest_algorithm 8
%define __os_install_post %{nil}
%define packager ${CPACK_PACKAGE_CONTACT}")
        set(CPACK_RPM_PROGRAM_PACKAGE_GROUP "Applications/System")
        set(CPACK_RPM_DEVELOPMENT_PACKAGE_GROUP "Development/Libraries")
        # Its changelog is the project's, in RPM's words (release_date.cmake).
        newmain_rpm_changelog(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/rpm-changelog
            ${CPACK_RPM_PACKAGE_RELEASE})
        set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/rpm-changelog)
    endif()
endif()
# What packages are made, for the tests (including CPack leaves CPACK_GENERATOR set to its source
# packages').
set(newmain_package_generators ${CPACK_GENERATOR})
# Each package is made of the components that cmake/cpack_project_config.cmake picks for it.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_RPM_COMPONENT_INSTALL ON)

# The same commit gives the same packages, whoever builds it and wherever: the release's time is read
# when packaging, and what the builder's account and umask would change is made the same for all.
find_package(Git QUIET)
set(CPACK_NEWMAIN_GIT "${GIT_EXECUTABLE}")
set(CPACK_NEWMAIN_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_project_config.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_same_modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_same_bytes.cmake)

# Beside each package, for whoever downloads it: its SHA-256 (PACKAGE.sha256), which CPack writes after
# the scripts above, and an SPDX and a CycloneDX document of what it holds and what built its program.
set(CPACK_PACKAGE_CHECKSUM SHA256)
list(APPEND CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_documents.cmake)
set(CPACK_NEWMAIN_LICENSE MIT)
set(CPACK_NEWMAIN_LICENSE_FILE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NEWMAIN_PROGRAM newmain${CMAKE_EXECUTABLE_SUFFIX})
# The compiler and the C library, as they name themselves in their macros (cmake/c_library.cmake).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(CPACK_NEWMAIN_COMPILER_NAME GCC)
else()
    set(CPACK_NEWMAIN_COMPILER_NAME ${CMAKE_CXX_COMPILER_ID})
endif()
set(CPACK_NEWMAIN_COMPILER_VERSION "${NEWMAIN_COMPILER_VERSION}")
# Named as SPDX documents have known them: WASI's and the others' C libraries by no name.
set(CPACK_NEWMAIN_C_LIBRARY_NAME NOASSERTION)
set(CPACK_NEWMAIN_C_LIBRARY_VERSION "")
if(NEWMAIN_C_LIBRARY MATCHES "^(glibc|musl)$")
    set(CPACK_NEWMAIN_C_LIBRARY_NAME ${NEWMAIN_C_LIBRARY})
    set(CPACK_NEWMAIN_C_LIBRARY_VERSION "${NEWMAIN_C_LIBRARY_VERSION}")
elseif(NEWMAIN_C_LIBRARY STREQUAL "windows")
    set(CPACK_NEWMAIN_C_LIBRARY_NAME "mingw-w64 runtime")
    set(CPACK_NEWMAIN_C_LIBRARY_VERSION "${NEWMAIN_C_LIBRARY_VERSION}")
endif()
if(NEWMAIN_STATIC OR MINGW)
    set(CPACK_NEWMAIN_C_LIBRARY_LINK STATIC_LINK)
else()
    set(CPACK_NEWMAIN_C_LIBRARY_LINK DYNAMIC_LINK)
endif()

# The tools that make each package: CPack stops without them rather than make a package that lacks
# what it should carry (a Debian package without its dependencies, say), and package.contents reports
# itself skipped.
# Every build makes a tarball: of the program on Linux, and of the sources everywhere.
newmain_find_tool(NEWMAIN_GNU_TAR NAMES tar VERSION_MATCHES "GNU tar")
set(newmain_packaging_tools NEWMAIN_GNU_TAR)
# RPM packages, which a check asks for, need rpmbuild, and rpm reads them.
if(rpm_machine)
    newmain_find_tool(NEWMAIN_RPMBUILD NAMES rpmbuild PACKAGE rpm)
    newmain_find_tool(NEWMAIN_RPM NAMES rpm)
    set(newmain_rpm_tools NEWMAIN_RPMBUILD NEWMAIN_RPM)
    set(CPACK_NEWMAIN_RPM "${NEWMAIN_RPM}")
endif()
if("ZIP" IN_LIST CPACK_GENERATOR)
    newmain_find_tool(NEWMAIN_BSDTAR NAMES bsdtar PACKAGE libarchive-tools)
    list(APPEND newmain_packaging_tools NEWMAIN_BSDTAR)
elseif("DEB" IN_LIST CPACK_GENERATOR)
    newmain_find_tool(NEWMAIN_DPKG_DEB NAMES dpkg-deb PACKAGE dpkg)
    newmain_find_tool(NEWMAIN_DPKG_SHLIBDEPS NAMES dpkg-shlibdeps PACKAGE dpkg-dev)
    newmain_find_tool(NEWMAIN_FILE NAMES file)
    list(APPEND newmain_packaging_tools NEWMAIN_DPKG_DEB NEWMAIN_DPKG_SHLIBDEPS NEWMAIN_FILE)
endif()
foreach(tool IN LISTS newmain_packaging_tools)
    set(CPACK_${tool} "${${tool}}")
endforeach()

# The packages that this build makes: each one's file name, as CPack names it, in the build's record, to
# which package.contents holds what CPack made.
set(newmain_downloads "")
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(newmain_rpm_downloads "")
if(rpm_machine)
    set(newmain_rpm_downloads ${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}.${rpm_machine}.rpm
        ${PROJECT_NAME}-devel-${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}.noarch.rpm)
endif()
foreach(generator IN LISTS CPACK_GENERATOR)
    if(generator STREQUAL "TGZ")
        list(APPEND newmain_downloads ${CPACK_PACKAGE_FILE_NAME}.tar.gz)
    elseif(generator STREQUAL "ZIP")
        list(APPEND newmain_downloads ${CPACK_PACKAGE_FILE_NAME}.zip)
    elseif(generator STREQUAL "DEB")
        list(APPEND newmain_downloads ${PROJECT_NAME}_${PROJECT_VERSION}_${debian_architecture}.deb
            ${PROJECT_NAME}-dev_${PROJECT_VERSION}_all.deb)
    elseif(generator STREQUAL "External")
        list(APPEND newmain_downloads ${CPACK_NEWMAIN_OCI_IMAGE})
    else()
        message(FATAL_ERROR "newmain ships no package that ${generator} makes")
    endif()
endforeach()
list(SORT newmain_downloads)
set(every_download ${newmain_downloads} ${newmain_rpm_downloads})
list(SORT every_download)
newmain_record_list(packages ${every_download})
# Whether they are the release's downloads, which scripts/release gathers: a Release build's, by the
# compiler and on the runtime that each machine's release is made with. Another build makes its packages
# to test them alone: a Debug one's; clang's for MinGW, as the Windows ZIP is gcc's; and the UCRT's, as
# the ZIP on msvcrt runs on every Windows.
set(newmain_ships false)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT (MINGW AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang") AND NOT NEWMAIN_ON_UCRT)
    set(newmain_ships true)
endif()
newmain_record_value(ships ${newmain_ships})

# The source package holds the sources alone: no version control data and no build trees.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/out/")
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE build_tree_in_sources)
if(build_tree_in_sources)
    # Escaped twice: once for the regular expression, once more for CPack's configuration file.
    string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\\\\\1" build_tree_pattern "${PROJECT_BINARY_DIR}")
    list(APPEND CPACK_SOURCE_IGNORE_FILES "^${build_tree_pattern}/")
endif()

include(CPack)

