# Runs lintian on the Debian packages in the folder PACKAGES, showing every tag of every level, and fails
# on any; its temporary files go in SCRATCH. With TAMPER, as a known-bad twin, on the program's package
# made again without its copyright file, which lintian must name.
#   cmake -D LINTIAN=lintian -D PACKAGES=dir -D SCRATCH=dir [-D TAMPER=ON -D DPKG_DEB=dpkg-deb]
#         -P check_lintian.cmake

cmake_policy(VERSION 3.25)
# The tools' words are read here, so they speak the C locale's English whatever the builder's language.
set(ENV{LC_ALL} C)

file(GLOB debian_package ${PACKAGES}/*.deb)
if(NOT debian_package)
    message(FATAL_ERROR "No Debian package in ${PACKAGES}")
endif()
# lintian leaves a file behind in its temporary folder on every run: give it one in the build tree.
set(temporary ${SCRATCH}/temporary)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${temporary})
if(TAMPER)
    list(FILTER debian_package EXCLUDE REGEX "/newmain-dev_[^/]*$")
    execute_process(COMMAND ${DPKG_DEB} -R ${debian_package} ${SCRATCH}/package COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${SCRATCH}/package/usr/share/doc/newmain/copyright)
    get_filename_component(name ${debian_package} NAME)
    execute_process(COMMAND ${DPKG_DEB} --root-owner-group -b ${SCRATCH}/package ${SCRATCH}/${name}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    set(debian_package ${SCRATCH}/${name})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${temporary} ${LINTIAN} --pedantic --display-info --display-experimental
        --fail-on error,warning,info,pedantic,experimental ${debian_package}
    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
# Run as root, as CI runs, lintian warns of that: a word about the run, not about the package.
string(REPLACE "running with root privileges is not recommended!\n" "" report "${report}")
if(NOT status EQUAL 0 OR NOT report STREQUAL "")
    message(SEND_ERROR "lintian (exit status ${status}) on ${debian_package}:\n${report}")
endif()
