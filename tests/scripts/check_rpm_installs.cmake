# Installs the build's RPM packages (in PACKAGES) as a user's rpm would, into a root of their own: the
# program runs from the root on its machine (through the emulator, with its C library, for another),
# ending at once with success and silence; rpm -V finds every file as packaged; newmain-devel serves
# another project from the root by find_package and by pkg-config (check_consumer.cmake); and erasing
# both leaves none of their files behind.
# The root holds no C library, nor pkg-config, so rpm installs the packages without their dependencies.
#   cmake -D RPM=rpm -D PACKAGES=dir -D SCRATCH=dir [-D RUN=ON [-D EMULATOR=command]]
#         [-D CONSUMER=tests/consumer -D CXX=c++ -D GENERATOR=name -D PKG_CONFIG=pkg-config
#          -D VERSION=major.minor.patch -D GREETING=line -D LINE_END=hex]
#         [-D TAMPER=program] -P check_rpm_installs.cmake
# RUN: this machine can run the program, through EMULATOR when it is for another.
# CONSUMER...: the consumer and what check_consumer.cmake needs to build it natively; without them the
#   package, the same from every lane, is left to the native lanes to prove so.
# TAMPER: as a known-bad twin, once installed the program is this one (the known-bad subject, which
#   writes when its first argument says so), and a file that no package owns lies among the program's.

cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)

file(REMOVE_RECURSE ${SCRATCH})
set(root ${SCRATCH}/root)
file(MAKE_DIRECTORY ${root})
# The database where the distributions keep it, whatever the user's own macros say (Debian's rpm keeps
# one in the home folder).
set(rpm ${RPM} --root ${root} --dbpath /var/lib/rpm)
file(GLOB packages ${PACKAGES}/*.rpm)
if(NOT packages)
    message(FATAL_ERROR "No RPM package in ${PACKAGES}")
endif()

# Runs rpm with the arguments given, failing with what it said unless it ends with 0; Debian's rpm
# warns on every install that it is not Debian's own package manager, which is left out.
function(run_rpm what)
    execute_process(COMMAND ${rpm} ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    string(REGEX REPLACE "rpm: (RPM should not be used directly|However assuming)[^\n]*\n" "" output "${output}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "rpm could not ${what} (exit status ${status}):\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

run_rpm("make a database in ${root}" --initdb)
# The root is the program's machine's, which need not be this one.
run_rpm("install ${packages}" -i --nodeps --ignorearch ${packages})
run_rpm("list what it installed" -qa --queryformat "%{NAME}\\n")
string(REGEX MATCHALL "[^\n]+" installed "${output}")
list(SORT installed)
if(NOT installed STREQUAL "newmain;newmain-devel")
    message(SEND_ERROR "rpm installed '${installed}', not newmain and newmain-devel")
endif()
if(TAMPER)
    file(COPY_FILE ${TAMPER} ${root}/usr/bin/newmain)
    file(WRITE ${root}/usr/share/licenses/newmain/NOTES "No package's.\n")
endif()

# The program, whatever its arguments: these would make the known-bad subject write.
set(arguments writes-output --help)
if(RUN)
    execute_process(COMMAND ${EMULATOR} ${root}/usr/bin/newmain ${arguments} OUTPUT_VARIABLE output
        ERROR_VARIABLE output RESULT_VARIABLE status)
    if(NOT status STREQUAL "0" OR NOT output STREQUAL "")
        message(SEND_ERROR "newmain, installed from its RPM package and run as '${arguments}', ended with "
            "'${status}' and wrote '${output}', where it should end with 0 and write nothing")
    endif()
else()
    message(STATUS "Not run: newmain from its RPM package, as no emulator runs it here")
endif()

# Each file as its package holds it (rpm -V prints nothing then).
execute_process(COMMAND ${rpm} -V --nodeps newmain newmain-devel OUTPUT_VARIABLE changed ERROR_VARIABLE changed)
if(NOT changed STREQUAL "")
    message(SEND_ERROR "rpm -V finds the installed files changed from what their packages hold:\n${changed}")
endif()

if(CONSUMER)
    foreach(found_by find_package pkg-config)
        execute_process(COMMAND ${CMAKE_COMMAND} -DFOUND_BY=${found_by} -DPREFIX=${root}/usr -DCONSUMER=${CONSUMER}
                -DSCRATCH=${SCRATCH}/${found_by} -DGENERATOR=${GENERATOR} -DCXX=${CXX} -DPKG_CONFIG=${PKG_CONFIG}
                -DVERSION=${VERSION} "-DGREETING=${GREETING}" -DLINE_END=${LINE_END}
                -P ${CMAKE_CURRENT_LIST_DIR}/check_consumer.cmake
            OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(SEND_ERROR "Another project did not use newmain-devel from ${root} by ${found_by}:\n${output}")
        endif()
    endforeach()
else()
    message(STATUS "newmain-devel is the same package from every lane; the native lanes build against it")
endif()

# Erased, the packages leave none of their files, nor the folders that they own.
run_rpm("erase the packages" -e --nodeps newmain newmain-devel)
file(GLOB_RECURSE left LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
list(FILTER left EXCLUDE REGEX "^var/lib/rpm/")
foreach(folder usr/include/newmain usr/share/cmake/newmain usr/share/licenses/newmain usr/share/licenses/newmain-devel)
    if(IS_DIRECTORY ${root}/${folder})
        list(APPEND left ${folder}/)
    endif()
endforeach()
if(left)
    message(SEND_ERROR "Erasing newmain and newmain-devel left '${left}' in ${root}")
endif()
