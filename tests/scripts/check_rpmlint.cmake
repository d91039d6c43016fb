# Has rpmlint check the build's RPM packages (in PACKAGES) with the project's profile
# (packaging/rpmlint.toml): it must report no error and no warning, which rpmlint's own exit status
# does not count, so its words are read. No configuration of the machine's or the user's is read.
# With BUILD_FROM, as a known-bad twin, it checks a package that rpmbuild makes from that file in place
# of the build's.
#   cmake -D RPMLINT=rpmlint -D PROFILE=packaging/rpmlint.toml -D PACKAGES=dir -D SCRATCH=dir
#         [-D BUILD_FROM=known_bad_rpm_build -D RPMBUILD=rpmbuild] -P check_rpmlint.cmake

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/package_kinds.cmake)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/home)
# The tools' words are read in the C locale; a home of their own keeps the user's macros and settings out.
set(alone ${CMAKE_COMMAND} -E env LC_ALL=C HOME=${SCRATCH}/home CONFIG_DISABLE_AUTOLOADING=1)
if(BUILD_FROM)
    newmain_rpm_folder(rpm_folder)
    execute_process(COMMAND ${alone} ${RPMBUILD} -bb --define "_topdir ${rpm_folder}" ${BUILD_FROM}
        OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    file(GLOB_RECURSE made ${rpm_folder}/RPMS/*.rpm)
    if(made)
        file(COPY ${made} DESTINATION ${SCRATCH})
    endif()
    file(REMOVE_RECURSE ${rpm_folder})
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "rpmbuild could not build ${BUILD_FROM}:\n${output}")
    endif()
    file(GLOB packages ${SCRATCH}/*.rpm)
else()
    file(GLOB packages ${PACKAGES}/*.rpm)
endif()
if(NOT packages)
    message(FATAL_ERROR "No RPM package to check in ${PACKAGES}")
endif()
execute_process(COMMAND ${alone} ${RPMLINT} --config ${PROFILE} ${packages}
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
string(REGEX MATCHALL "[^\n]*: [EW]: [^\n]*" findings "${output}")
if(NOT status EQUAL 0 OR findings)
    set(said "${output}")
    if(findings)
        list(JOIN findings "\n" said)
    endif()
    message(FATAL_ERROR "rpmlint (exit status ${status}) finds fault with the RPM packages, which "
        "packaging/rpmlint.toml does not explain:\n${said}")
endif()
