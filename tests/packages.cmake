# The packages that CPack makes, once, in the build tree's packages folder, from which scripts/release
# gathers them: they hold what they should, and their programs run on their machine
# (scripts/check_packages.cmake says what), validators of SPDX and CycloneDX accept their documents,
# the container image runs under runc, Debian's own
# checks find nothing to say of the Debian packages, the RPM packages (made by a check of their own,
# as a plain cpack does not) hold what they should, please rpmlint and install, run, verify and erase
# cleanly with rpm, and the manual page is dated as the release.
set(packages_not_here "")
if(NOT NEWMAIN_INSTALL OR NOT PROJECT_IS_TOP_LEVEL)
    set(packages_not_here "newmain installs nothing here (NEWMAIN_INSTALL is off, or it is embedded)")
elseif(NOT newmain_package_generators)
    set(packages_not_here "this lane makes no packages")
endif()
set(packages ${PROJECT_BINARY_DIR}/packages)
# What reads a package's program whatever its machine.
newmain_find_tool(NEWMAIN_FILE NAMES file)
newmain_find_tool(NEWMAIN_STRINGS NAMES strings PACKAGE binutils)
string(REPLACE ";" "," package_names "${newmain_downloads}")
set(runs OFF)
if(NOT host STREQUAL "none")
    set(runs ON)
endif()
# The twin checks a copy of the packages made, with a stray one beside them, once they are made; it runs
# no program, which the check has run.
set(contents_check ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DCPACK_CONFIG=${PROJECT_BINARY_DIR}/CPackConfig.cmake
    -DCPACK_SOURCE_CONFIG=${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake -DBUILD_TREE=${PROJECT_BINARY_DIR}
    -DNM=${CMAKE_NM} -DREADELF=${CMAKE_READELF} -DFILE=${NEWMAIN_FILE}
    -DSTRINGS=${NEWMAIN_STRINGS} -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE "-DGREETING=${greeting}"
    -DCOMPILER_ID=${CMAKE_CXX_COMPILER_ID} -DC_LIBRARY=${runtime} "-DC_LIBRARY_VERSION=${NEWMAIN_C_LIBRARY_VERSION}"
    -DSTATIC=${NEWMAIN_STATIC} -DSANITIZED=${NEWMAIN_SANITIZED} -DCONFIG=$<CONFIG>
    -DCHANGELOG=${PROJECT_SOURCE_DIR}/packaging/changelog)
newmain_check(package.contents NEEDS ${newmain_packaging_tools} NEWMAIN_FILE NEWMAIN_STRINGS NOT_HERE "${packages_not_here}" RUNS_PROGRAMS
    COMMAND ${contents_check} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_contents -DPACKAGES=${package_names}
        -DRUN=${runs} "-DEMULATOR=${emulator_argument}" -P ${scripts}/check_packages.cmake
    KNOWN_BAD "holds the packages '[^']*newmain-stray-"
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_contents.known_bad -DRUN=OFF -DTAMPER=ON
    PROPERTIES TIMEOUT 300 FIXTURES_SETUP packages)
if(TEST package.contents.known_bad)
    set_tests_properties(package.contents.known_bad PROPERTIES FIXTURES_SETUP "" FIXTURES_REQUIRED packages)
endif()

# The RPM packages, for the machines that the RPM distributions carry on glibc (packaging.cmake).
set(no_rpm "${packages_not_here}")
if(NOT no_rpm AND NOT newmain_rpm_downloads)
    set(no_rpm "${newmain_no_rpm_because}")
endif()
string(REPLACE ";" "," rpm_names "${newmain_rpm_downloads}")
newmain_check(package.rpm NEEDS ${newmain_packaging_tools} ${newmain_rpm_tools} NEWMAIN_FILE NEWMAIN_STRINGS
        NOT_HERE "${no_rpm}" RUNS_PROGRAMS
    COMMAND ${contents_check} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_rpm -DRUN=${runs}
        "-DEMULATOR=${emulator_argument}" -DRPM=ON -DPACKAGES=${rpm_names} -P ${scripts}/check_packages.cmake
    KNOWN_BAD "holds the packages '[^']*newmain-stray-"
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_rpm.known_bad -DRUN=OFF -DTAMPER=ON
    PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED packages FIXTURES_SETUP rpm_packages)
if(TEST package.rpm.known_bad)
    set_tests_properties(package.rpm.known_bad PROPERTIES FIXTURES_SETUP "" FIXTURES_REQUIRED rpm_packages)
endif()

newmain_find_tool(NEWMAIN_RPMLINT NAMES rpmlint)
set(rpmlint_check ${CMAKE_COMMAND} -DRPMLINT=${NEWMAIN_RPMLINT} -DPROFILE=${PROJECT_SOURCE_DIR}/packaging/rpmlint.toml
    -DPACKAGES=${packages})
newmain_check(package.rpmlint NEEDS NEWMAIN_RPMLINT ${newmain_rpm_tools} NOT_HERE "${no_rpm}"
    COMMAND ${rpmlint_check} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_rpmlint -P ${scripts}/check_rpmlint.cmake
    KNOWN_BAD "W: invalid-license Proprietary"
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_rpmlint.known_bad
        -DBUILD_FROM=${CMAKE_CURRENT_SOURCE_DIR}/subjects/known_bad_rpm_build -DRPMBUILD=${NEWMAIN_RPMBUILD}
    PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED rpm_packages)

# newmain-devel is the same from every lane; a native build uses it from the root.
set(rpm_installs_check ${CMAKE_COMMAND} -DRPM=${NEWMAIN_RPM} -DPACKAGES=${packages} -DRUN=${runs}
    "-DEMULATOR=${emulator_argument}")
if(NOT CMAKE_CROSSCOMPILING)
    list(APPEND rpm_installs_check -DCONSUMER=${CMAKE_CURRENT_SOURCE_DIR}/consumer -DCXX=${CMAKE_CXX_COMPILER}
        -DGENERATOR=${CMAKE_GENERATOR} -DPKG_CONFIG=${NEWMAIN_PKG_CONFIG} -DVERSION=${PROJECT_VERSION}
        "-DGREETING=${greeting}" -DLINE_END=${line_end})
endif()
# pkg-config was found for the other projects (other_builds.cmake).
newmain_check(package.rpm_installs NEEDS ${newmain_rpm_tools} NEWMAIN_PKG_CONFIG NOT_HERE "${no_rpm}" RUNS_PROGRAMS
    COMMAND ${rpm_installs_check} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_rpm_installs
        -P ${scripts}/check_rpm_installs.cmake
    KNOWN_BAD "ended with '0' and wrote 'x'.*rpm -V finds .*/usr/bin/newmain.*left 'usr/share/licenses/newmain/NOTES"
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_rpm_installs.known_bad -DTAMPER=$<TARGET_FILE:newmain_known_bad>
    PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED rpm_packages)

# The container image, where packaging.cmake makes one, as a container's tools take it.
set(no_image "${packages_not_here}")
if(NOT no_image AND NOT CPACK_NEWMAIN_OCI_IMAGE)
    set(no_image "only a static program on musl goes in an image made from scratch")
endif()
newmain_find_tool(NEWMAIN_SKOPEO NAMES skopeo)
newmain_find_tool(NEWMAIN_UMOCI NAMES umoci)
newmain_find_tool(NEWMAIN_RUNC NAMES runc)
set(image_check ${CMAKE_COMMAND} -DSKOPEO=${NEWMAIN_SKOPEO} -DUMOCI=${NEWMAIN_UMOCI} -DRUNC=${NEWMAIN_RUNC}
    -DPACKAGES=${packages} -DIMAGE=${CPACK_NEWMAIN_OCI_IMAGE} -DVERSION=${PROJECT_VERSION}
    -DARCHITECTURE=${CPACK_NEWMAIN_OCI_ARCHITECTURE})
newmain_check(package.oci_image NEEDS NEWMAIN_SKOPEO NEWMAIN_UMOCI NEWMAIN_RUNC NOT_HERE "${no_image}"
    COMMAND ${image_check} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_oci_image -P ${scripts}/check_oci_image.cmake
    KNOWN_BAD "configuration, as skopeo reads it, names no entry point.*runc ran the image as .* wrote 'x'"
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_oci_image.known_bad -DTAMPER=$<TARGET_FILE:newmain_known_bad>
    PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED packages)

# Each package's documents, SPDX and CycloneDX, accepted by a validator of their format; the twin gives
# it two broken ones, which it must refuse, naming each. CycloneDX's is a python3 that validates them:
# the machine's own where it has the library, or on a build machine the one of the root that holds the
# validators (.ci/tools).
newmain_find_tool(NEWMAIN_PYSPDXTOOLS NAMES pyspdxtools PACKAGE "python3-spdx-tools, from Debian 13 on"
    ACCEPTS --help)
newmain_find_tool(NEWMAIN_CYCLONEDX_PYTHON NAMES python3 cyclonedx-python3
    PACKAGE "python3-cyclonedx-lib, from Debian 13 on, for python3" ACCEPTS -c "import cyclonedx.validation.json, jsonschema")
set(document_formats spdx cyclonedx)
set(document_validators NEWMAIN_PYSPDXTOOLS NEWMAIN_CYCLONEDX_PYTHON)
set(document_faults "/without_sha1\\.spdx\\.json .*/dangling\\.spdx\\.json "
    "spdx_algorithm\\.cdx\\.json: at [^ ]*hashes.* unknown_member\\.cdx\\.json: at ")
foreach(format validator faults IN ZIP_LISTS document_formats document_validators document_faults)
    set(documents_check ${CMAKE_COMMAND} -DFORMAT=${format} -DVALIDATOR=${${validator}} -DPACKAGES=${packages})
    newmain_check(package.${format} NEEDS ${validator} NOT_HERE "${packages_not_here}"
        COMMAND ${documents_check} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_${format}
            -P ${scripts}/check_documents.cmake
        KNOWN_BAD "${faults}" -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_${format}.known_bad -DBROKEN=ON
        PROPERTIES FIXTURES_REQUIRED "packages;rpm_packages")
endforeach()

# Debian's own checks of the Debian packages.
set(no_debian "${packages_not_here}")
if(NOT no_debian AND NOT "DEB" IN_LIST newmain_package_generators)
    set(no_debian "this lane makes no Debian package")
endif()
set(no_lintian "${no_debian}")
if(NOT no_lintian AND NEWMAIN_COVERAGE)
    set(no_lintian "a program instrumented for coverage carries its runtime, whose calls lintian would have fortified")
endif()
newmain_find_tool(NEWMAIN_LINTIAN NAMES lintian)
set(lintian_check ${CMAKE_COMMAND} -DLINTIAN=${NEWMAIN_LINTIAN} -DPACKAGES=${packages})
newmain_check(package.lintian NEEDS NEWMAIN_LINTIAN NOT_HERE "${no_lintian}"
    COMMAND ${lintian_check} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_lintian -P ${scripts}/check_lintian.cmake
    KNOWN_BAD "no-copyright-file"
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_lintian.known_bad -DTAMPER=ON -DDPKG_DEB=${NEWMAIN_DPKG_DEB}
    PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED packages)

# The development package, for every machine, serves a project of another word size than this one.
set(dev_left_to "")
if(CMAKE_CROSSCOMPILING)
    set(dev_left_to "newmain-dev is the same package from every lane, and the native lanes check it")
endif()
newmain_find_tool(NEWMAIN_I686_CXX NAMES i686-linux-gnu-g++ PACKAGE g++-i686-linux-gnu)
set(dev_check ${CMAKE_COMMAND} -DPACKAGES=${packages} -DCONSUMER=${CMAKE_CURRENT_SOURCE_DIR}/consumer
    -DCXX=${NEWMAIN_I686_CXX} -DGENERATOR=${CMAKE_GENERATOR} -DVERSION=${PROJECT_VERSION})
newmain_check(package.dev_for_another_word_size NEEDS NEWMAIN_I686_CXX NOT_HERE "${no_debian}" LEFT_TO "${dev_left_to}"
    COMMAND ${dev_check} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_dev_for_another_word_size
        -P ${scripts}/check_dev_package.cmake
    KNOWN_BAD "A 32-bit project did not take"
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/package_dev_for_another_word_size.known_bad -DTAMPER=ON
    PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED packages)

# The manual page is dated as the changelog's newest entry was signed, as GNU date reads it, and the
# build reads that date right in every month; the known-bad twin numbers the months from 0.
set(no_manual_page "")
if(NOT NEWMAIN_INSTALL)
    set(no_manual_page "newmain installs nothing here (NEWMAIN_INSTALL is off)")
elseif(WIN32)
    set(no_manual_page "a Windows program comes without a manual page")
endif()
set(release_date_check ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/packaging/changelog
    -DMANUAL_PAGE=${PROJECT_BINARY_DIR}/newmain.1)
newmain_check(package.manual_page_date NOT_HERE "${no_manual_page}"
    COMMAND ${release_date_check} -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/manual_page_date
        -P ${scripts}/check_release_date.cmake
    KNOWN_BAD "entry signed 'Thu, 01 Jan 2026 [^']*' is 2026-00-01, not 2026-01-01"
        -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/manual_page_date.known_bad
        -DRELEASE_DATE=${CMAKE_CURRENT_SOURCE_DIR}/subjects/known_bad_release_date.cmake)
