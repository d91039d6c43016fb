# Has rpmlint check the build's RPM packages (in PACKAGES) with the project's profile
# (packaging/rpmlint.toml): it must report no error and no warning, which rpmlint's own exit status
# does not count, so its words are read. No configuration of the machine's or the user's is read.
# With SPEC, as a known-bad twin, it checks a package built from that spec in place of the build's.
#   cmake -D RPMLINT=rpmlint -D PROFILE=packaging/rpmlint.toml -D PACKAGES=dir -D SCRATCH=dir
#         [-D SPEC=known_bad.spec -D RPMBUILD=rpmbuild] -P check_rpmlint.cmake

cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/home)
# The tools' words are read in the C locale; a home of their own keeps the user's macros and settings out.
set(alone ${CMAKE_COMMAND} -E env LC_ALL=C HOME=${SCRATCH}/home CONFIG_DISABLE_AUTOLOADING=1)
if(SPEC)
    execute_process(COMMAND ${alone} ${RPMBUILD} -bb --define "_topdir ${SCRATCH}/rpmbuild" ${SPEC}
        OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "rpmbuild could not build ${SPEC}:\n${output}")
    endif()
    file(GLOB_RECURSE packages ${SCRATCH}/rpmbuild/RPMS/*.rpm)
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
