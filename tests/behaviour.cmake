# What the program and f do when run: the driver (driver/) starts them as child processes on the build
# machine, as this_build.cmake says this machine runs them, and judges what each start does; and
# valgrind's memcheck over the program and f.

# Everything that the driver is told, on its command line (driver/settings.h says what each is): what
# this build decided, never worked out again there.
set(driver_settings --program=$<TARGET_FILE:newmain> --greeting-probe=$<TARGET_FILE:newmain_greeting_probe>
    --known-bad=$<TARGET_FILE:newmain_known_bad> --empty-program=$<TARGET_FILE:newmain_empty_program>
    --start-report=$<TARGET_FILE:newmain_start_report> "--greeting=${greeting}" --line-end=${line_end}
    --runtime=${runtime} --host=${host} --starts=${starts})
if(WIN32)
    list(APPEND driver_settings --console-parent=$<TARGET_FILE:newmain_console_parent>)
endif()
if(NEWMAIN_COVERAGE)
    list(APPEND driver_settings --coverage)
endif()
if(tracer STREQUAL "strace")
    list(APPEND driver_settings --traced-by=strace:${strace})
elseif(tracer STREQUAL "qemu")
    list(APPEND driver_settings --traced-by=qemu)
else()
    list(APPEND driver_settings "--untraced=${untraced_because}")
endif()
if(emulator)
    list(APPEND driver_settings -- ${emulator})
endif()

# The driver is built for the build machine: natively with this build's compiler and warnings, and in a
# cross build in a project of its own, with that machine's compiler and this lane's warnings, where the
# caller's environment (CXX, CXXFLAGS, LDFLAGS, CMAKE_BUILD_TYPE) changes nothing.
if(host STREQUAL "none")
    set(driver_not_here "nothing runs this build's programs here (CMAKE_CROSSCOMPILING_EMULATOR is empty)")
elseif(NOT CMAKE_CROSSCOMPILING)
    set(driver_not_here "")
    add_subdirectory(driver)
else()
    set(driver_not_here "")
    include(ExternalProject)
    set(driver_tree ${CMAKE_CURRENT_BINARY_DIR}/driver)
    ExternalProject_Add(newmain_driver_build
        SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/driver
        BINARY_DIR ${driver_tree}
        CMAKE_GENERATOR "Unix Makefiles"
        CMAKE_ARGS -DCMAKE_CXX_COMPILER=c++ -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS= -DCMAKE_EXE_LINKER_FLAGS=
            -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON)
    add_executable(newmain_driver IMPORTED)
    set_target_properties(newmain_driver PROPERTIES
        IMPORTED_LOCATION ${driver_tree}/newmain_driver CROSSCOMPILING_EMULATOR "")
endif()

# What this build cannot show of the driver's tests, and why; the driver is never told, and reports
# nothing skipped itself.
set(not_here_ConcurrentCallsEachWriteAWholeLine "${no_threads_because}")
if(host STREQUAL "wine")
    set(not_here_WritesAgainOnceTheStreamTakesLinesAgain
        "Wine waits for room in a full pipe, where Windows would refuse the line")
endif()

# Each TEST or TEST_P of driver/CONCERN_test.cpp is the test CONCERN.NAME here, which runs every row of a
# TEST_P's table, each reported on its own; driver.tests_are_all_here shows that the driver has no test
# that is missing here. They start programs and judge what a start does, by what load does not change.
set(driver_tests "")
set(driver_test_names "")
file(GLOB driver_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/driver/*_test.cpp)
foreach(source IN LISTS driver_test_sources)
    string(REGEX REPLACE "^.*/([a-z]+)_test\\.cpp$" "\\1" concern ${source})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(STRINGS ${source} declarations REGEX "^TEST(_P)?\\(")
    foreach(declaration IN LISTS declarations)
        if(NOT declaration MATCHES "^TEST(_P)?\\(([A-Za-z]+), ([A-Za-z]+)\\)$")
            message(FATAL_ERROR "driver/${concern}_test.cpp: '${declaration}' names no test as the others do")
        endif()
        set(filter ${CMAKE_MATCH_2}.${CMAKE_MATCH_3})
        if(CMAKE_MATCH_1)
            set(filter "*/${filter}/*")
        endif()
        list(APPEND driver_tests "${filter}")
        list(APPEND driver_test_names ${CMAKE_MATCH_3})
        set(not_here "${driver_not_here}")
        if(NOT not_here)
            set(not_here "${not_here_${CMAKE_MATCH_3}}")
        endif()
        newmain_check(${concern}.${CMAKE_MATCH_3} NOT_HERE "${not_here}" RUNS_PROGRAMS
            COMMAND newmain_driver --gtest_filter=${filter} ${driver_settings}
            PROPERTIES TIMEOUT 300 LABELS starts)
    endforeach()
endforeach()
get_cmake_property(variables VARIABLES)
list(FILTER variables INCLUDE REGEX "^not_here_")
foreach(variable IN LISTS variables)
    string(REGEX REPLACE "^not_here_" "" test_name ${variable})
    if(NOT test_name IN_LIST driver_test_names)
        message(FATAL_ERROR "${variable} names no test of the driver's")
    endif()
endforeach()
list(JOIN driver_tests : driver_tests)
newmain_check(driver.tests_are_all_here NOT_HERE "${driver_not_here}" RUNS_PROGRAMS
    COMMAND newmain_driver --tests-are=${driver_tests} ${driver_settings})

# The probe tells what f returned by its exit status, which the greeting's tests read: 0 for 0, and 3
# for the 2 that a known-bad f returns, which it must tell apart from 1.
newmain_check(greeting.probe_results NOT_HERE "${driver_not_here}" RUNS_PROGRAMS
    COMMAND ${emulator} $<TARGET_FILE:newmain_greeting_probe>
    KNOWN_BAD "^exit status 3:" ${emulator} $<TARGET_FILE:newmain_probe_of_known_bad_f>)

# valgrind's memcheck over the program and f: no memory error, no leak; and over a leak, which it must
# report. valgrind runs the program in its own process, which would leave ctest the program's parent: a
# start that signalled its parent would end the whole test run, which cmake --workflow 3.25 then
# reports as passed. cmake -E env stands between them, so such a start fails its own test.
set(no_memcheck "")
if(CMAKE_CROSSCOMPILING)
    set(no_memcheck "valgrind runs this machine's own programs alone")
elseif(NEWMAIN_SANITIZED)
    set(no_memcheck "a sanitizer's runtime cannot run under valgrind")
elseif(NEWMAIN_STATIC)
    set(no_memcheck "memcheck cannot replace a static C library's allocator, and reports its start-up code")
endif()
newmain_find_tool(NEWMAIN_VALGRIND NAMES valgrind)
set(memcheck ${CMAKE_COMMAND} -E env ${NEWMAIN_VALGRIND} --tool=memcheck --error-exitcode=1 --leak-check=full --quiet)
newmain_check(program.memcheck NEEDS NEWMAIN_VALGRIND NOT_HERE "${no_memcheck}"
    COMMAND ${memcheck} $<TARGET_FILE:newmain> --help missing.txt
    KNOWN_BAD "^exit status 1: .*definitely lost" ${memcheck} $<TARGET_FILE:newmain_known_bad> leaks)
newmain_check(greeting.memcheck NEEDS NEWMAIN_VALGRIND NOT_HERE "${no_memcheck}"
    COMMAND ${memcheck} $<TARGET_FILE:newmain_greeting_probe> --threads 2 3)
