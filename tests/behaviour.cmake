# What the program and f do when run: the driver (driver/) starts them as child processes on the build
# machine, through the emulator when they are built for another; those built for this kind of machine
# (with another C library, say) run as they are.

# What the driver is told, in one header made from driver/settings.h.in: the programs, as each
# configuration builds them, and how this machine starts and traces them.
set(NEWMAIN_PROGRAM $<TARGET_FILE:newmain>)
set(GREETING_PROBE $<TARGET_FILE:newmain_greeting_probe>)
set(KNOWN_BAD $<TARGET_FILE:newmain_known_bad>)
set(EMPTY_PROGRAM $<TARGET_FILE:newmain_empty_program>)
set(CONSOLE_PARENT "")
if(WIN32)
    set(CONSOLE_PARENT $<TARGET_FILE:newmain_console_parent>)
endif()
set(emulator_words "")
foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    string(APPEND emulator_words "R\"newmain(${word})newmain\", ")
endforeach()
list(JOIN newmain_runtimes ", " runtimes)
# C++'s words for CMake's truth.
function(as_cpp_bool variable value)
    if(value)
        set(${variable} true PARENT_SCOPE)
    else()
        set(${variable} false PARENT_SCOPE)
    endif()
endfunction()
as_cpp_bool(subject_threads "${subject_threads}")
as_cpp_bool(subject_sanitized "${NEWMAIN_SANITIZED}")
as_cpp_bool(subject_coverage "${NEWMAIN_COVERAGE}")
# A start through an emulator launches the emulator, and one with a sanitizer's runtime maps its shadow
# memory: where every start is that slow, or where a lane asks for it, the program is started with a
# sample of the starts, which holds each of the table's starts and each arrangement of streams.
if(NEWMAIN_SAMPLE_STARTS OR NEWMAIN_SANITIZED OR CMAKE_CROSSCOMPILING_EMULATOR)
    set(subject_sampled true)
else()
    set(subject_sampled false)
endif()
string(COMPARE EQUAL "${CMAKE_SYSTEM_NAME}" Linux on_linux)
as_cpp_bool(known_bad_on_linux ${on_linux})
configure_file(driver/settings.h.in driver-settings.h.in @ONLY)
set(driver_settings ${CMAKE_CURRENT_BINARY_DIR}/driver-settings/$<CONFIG>)
file(GENERATE OUTPUT ${driver_settings}/settings.h INPUT ${CMAKE_CURRENT_BINARY_DIR}/driver-settings.h.in)
include(GoogleTest)
if(NOT CMAKE_CROSSCOMPILING)
    set(NEWMAIN_DRIVER_SETTINGS ${driver_settings})
    add_subdirectory(driver)
    add_dependencies(newmain_driver newmain newmain_greeting_probe ${subjects})
elseif(programs_run)
    # The driver is built for the build machine in a project of its own, with that machine's compiler.
    include(ExternalProject)
    set(driver_tree ${CMAKE_CURRENT_BINARY_DIR}/driver)
    ExternalProject_Add(newmain_driver_build
        SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/driver
        BINARY_DIR ${driver_tree}
        CMAKE_GENERATOR "Unix Makefiles"
        CMAKE_CACHE_ARGS -DNEWMAIN_DRIVER_SETTINGS:PATH=${driver_settings}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON)
    add_executable(newmain_driver IMPORTED)
    set_target_properties(newmain_driver PROPERTIES
        IMPORTED_LOCATION ${driver_tree}/newmain_driver CROSSCOMPILING_EMULATOR "")
else()
    # Shown in every test run rather than passing quietly without having run the programs.
    newmain_skipped_test(program.not_run_without_emulator
        "needs CMAKE_CROSSCOMPILING_EMULATOR, the command that runs this target's programs here")
    return()
endif()
# What Wine cannot show: a Windows program's write to a full pipe that may not wait waits for room.
if(WIN32)
    add_feature_info(greeting.WritesAgainOnceTheStreamTakesLinesAgain OFF
        "Wine waits for room in a full pipe, where Windows would refuse the line")
endif()
# Each of the driver's tests becomes a test of this project's, under the name it has in the driver.
gtest_add_tests(TARGET newmain_driver SOURCES driver/program_test.cpp driver/greeting_test.cpp
    driver/known_bad_test.cpp TEST_LIST driver_tests)
# A test that the subject's runtime cannot run says why, and counts as skipped.
set_tests_properties(${driver_tests} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")

newmain_runs_programs(${driver_tests})
set_tests_properties(${driver_tests} PROPERTIES TIMEOUT 300)

# The probe built with a known-bad f, which returns 2, must tell that apart from 1: exit status 3.
newmain_expect_failure(probe_of_known_bad_f "^exit status 3:"
    ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:newmain_probe_of_known_bad_f>)
add_test(NAME greeting.probe_results.known_bad COMMAND ${probe_of_known_bad_f})
newmain_runs_programs(greeting.probe_results.known_bad)
