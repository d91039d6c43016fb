# What the program and f do when run: the driver (driver/) starts them as child processes on the build
# machine, as this_build.cmake says this machine runs them, and judges what each start does; and
# valgrind's memcheck over the program and f.

# Everything that the driver is told, on its command line (driver/settings.h says what each is): what
# this build decided, never worked out again there.
set(driver_settings --program=$<TARGET_FILE:newmain> --greeting-probe=$<TARGET_FILE:newmain_greeting_probe>
    --known-bad=$<TARGET_FILE:newmain_known_bad> --empty-program=$<TARGET_FILE:newmain_empty_program>
    --start-report=$<TARGET_FILE:newmain_start_report> "--greeting=${greeting}" --line-end=${line_end}
    --runtime=${runtime} --host=${host} --starts=${starts} --vectors=${vectors})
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

set(driver_not_here "")
if(host STREQUAL "none")
    set(driver_not_here "nothing runs this build's programs here (CMAKE_CROSSCOMPILING_EMULATOR is empty)")
endif()
# Each test file of the driver is one check, which runs every test written in that file, each row of a
# table reported on its own (the driver picks them out by the file that GoogleTest says defines them);
# and the driver is built of these files alone. They start programs and judge what a start does by what
# load does not change (processor time and system calls, not the clock). A lane that cannot run them
# gives its own reason, which stands in for a file's. GoogleTest's XML report of each lies in driver-reports/.
set(driver_test_files "")
function(newmain_driver_check name file)
    cmake_parse_arguments(PARSE_ARGV 2 driver "" "NOT_HERE" "")
    set(not_here "${driver_not_here}")
    if(NOT not_here)
        set(not_here "${driver_NOT_HERE}")
    endif()
    file(RELATIVE_PATH report ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/driver-reports/${name}.xml)
    set(emulator_words "")
    if(emulator)
        set(emulator_words -- ${emulator})
    endif()
    newmain_check(${name} NOT_HERE "${not_here}" RUNS_PROGRAMS REPORT ${report}
        COMMAND newmain_driver --tests-of=${file} --gtest_output=xml:${PROJECT_BINARY_DIR}/${report} ${driver_settings}
            ${emulator_words}
        PROPERTIES TIMEOUT 300 LABELS starts)
    set(driver_test_files ${driver_test_files} ${file} PARENT_SCOPE)
endfunction()
set(no_full_pipe_here "")
if(host STREQUAL "wine")
    set(no_full_pipe_here "Wine waits for room in a full pipe, where Windows would refuse the line")
endif()
newmain_driver_check(program.every_start_ends_at_once_and_changes_nothing program_test.cpp)
newmain_driver_check(greeting.writes_its_line_and_returns_what_the_stream_says greeting_test.cpp)
newmain_driver_check(greeting.concurrent_calls_each_write_a_whole_line greeting_threads_test.cpp
    NOT_HERE "${no_threads_because}")
newmain_driver_check(greeting.writes_again_once_the_stream_takes_lines_again greeting_again_test.cpp
    NOT_HERE "${no_full_pipe_here}")
newmain_driver_check(watchers.each_sees_the_trace_of_a_known_bad_subject watchers_test.cpp)

# The driver is built for the build machine: natively with this build's compiler and warnings, and in a
# cross build in a project of its own, with that machine's compiler and this lane's warnings, where the
# caller's environment (CXX, CXXFLAGS, LDFLAGS, CMAKE_BUILD_TYPE) changes nothing.
if(NOT CMAKE_CROSSCOMPILING)
    set(NEWMAIN_DRIVER_TESTS ${driver_test_files})
    add_subdirectory(driver)
elseif(NOT host STREQUAL "none")
    include(ExternalProject)
    set(driver_tree ${CMAKE_CURRENT_BINARY_DIR}/driver)
    ExternalProject_Add(newmain_driver_build
        SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/driver
        BINARY_DIR ${driver_tree}
        CMAKE_GENERATOR "Unix Makefiles"
        CMAKE_ARGS -DCMAKE_CXX_COMPILER=c++ -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS= -DCMAKE_EXE_LINKER_FLAGS=
            -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
        CMAKE_CACHE_ARGS -DNEWMAIN_DRIVER_TESTS:STRING=${driver_test_files}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON)
    add_executable(newmain_driver IMPORTED)
    set_target_properties(newmain_driver PROPERTIES
        IMPORTED_LOCATION ${driver_tree}/newmain_driver CROSSCOMPILING_EMULATOR "")
endif()

# The driver that the checks run is the one that its sources make now, in a cross build too, where it is
# a project of its own; the twin's digest is of the sources after an edit that no build followed.
set(driver_sources_check ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:newmain_driver> -DFOLDER=${CMAKE_CURRENT_SOURCE_DIR}/driver)
newmain_check(driver.made_from_its_sources NOT_HERE "${driver_not_here}"
    COMMAND ${driver_sources_check} -P ${scripts}/check_driver_sources.cmake
    KNOWN_BAD "was made from other sources than those" -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/driver_edited -DEDITED=ON)

# The driver's account of a run in which every start fails, with the known-bad subject as the program, is
# GoogleTest's own, and keeps the numbers that every failure gives alike. A few rows of each of the file's
# tables show that as well as all of them, at a fifth of the starts: the rows of two of the behaviour
# table's starts, the rare starts (which start other subjects, and pass) and the last four argument
# vectors; a test of greeting_test.cpp is asked for too, which the driver must leave out. 34 vectors are
# the fewest that the driver takes: one of each count from none to 32, and one as long as the host allows.
set(account_settings ${driver_settings})
list(TRANSFORM account_settings REPLACE "^--program=.*" "--program=$<TARGET_FILE:newmain_known_bad>")
list(TRANSFORM account_settings REPLACE "^--starts=.*" "--starts=sample")
list(TRANSFORM account_settings REPLACE "^--vectors=.*" "--vectors=34")
set(account_rows ProgramTable.* Table/ProgramStart.*/option_long_* Table/RareStart.*
    Generated/ArgumentVector.*/vector_3?)
list(JOIN account_rows ":" account_rows)
if(emulator)
    list(APPEND account_settings -- ${emulator})
endif()
string(REPLACE ";" "$<SEMICOLON>" account_settings "${account_settings}")
newmain_check(driver.account_agrees_with_googletest NOT_HERE "${driver_not_here}" RUNS_PROGRAMS
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:newmain_driver> "-DSETTINGS=${account_settings}"
        -DROWS=${account_rows} -DOTHER_FILE=greeting_test.cpp
        -DREPORT=${CMAKE_CURRENT_BINARY_DIR}/driver-reports/account.json -P ${scripts}/check_account.cmake
    PROPERTIES TIMEOUT 300)

# The probe tells what f returned by its exit status, which the greeting's tests read: 0 for 0, and 3
# for the 2 that a known-bad f returns, which it must tell apart from 1.
newmain_check(greeting.probe_results NOT_HERE "${driver_not_here}" RUNS_PROGRAMS
    COMMAND ${emulator} $<TARGET_FILE:newmain_greeting_probe>
    KNOWN_BAD "^exit status 3:" $<TARGET_FILE:newmain_probe_of_known_bad_f>)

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
    COMMAND ${memcheck} $<TARGET_FILE:newmain> leaks missing.txt
    KNOWN_BAD "^exit status 1: .*definitely lost" $<TARGET_FILE:newmain_known_bad>)
newmain_check(greeting.memcheck NEEDS NEWMAIN_VALGRIND NOT_HERE "${no_memcheck}"
    COMMAND ${memcheck} $<TARGET_FILE:newmain_greeting_probe> --threads 2 3)
