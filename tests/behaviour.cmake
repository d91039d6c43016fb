# What the program and f do when run: the driver (driver/) starts them as child processes on the build
# machine, through the emulator when they are built for another; those built for this kind of machine
# (with another C library, say) run as they are. Reads expected_greeting (helpers.cmake),
# subject_runtime, subject_tracer, strace and subject_untraced (runtime.cmake), subject_threads
# (subjects.cmake), programs_run and newmain_runs_programs (emulator.cmake), NEWMAIN_DRIVER
# (CMakeLists.txt).

# Everything that the driver is told, on its command line (driver/settings.h says what each is).
set(driver_settings --program=$<TARGET_FILE:newmain> --greeting-probe=$<TARGET_FILE:newmain_greeting_probe>
    --known-bad=$<TARGET_FILE:newmain_known_bad> --empty-program=$<TARGET_FILE:newmain_empty_program>
    --start-report=$<TARGET_FILE:newmain_start_report> "--greeting=${expected_greeting}"
    --runtime=${subject_runtime} --system=${CMAKE_SYSTEM_NAME})
if(WIN32)
    list(APPEND driver_settings --console-parent=$<TARGET_FILE:newmain_console_parent>)
endif()
foreach(flag threads sanitized coverage)
    if(flag STREQUAL "threads" AND subject_threads OR flag STREQUAL "sanitized" AND NEWMAIN_SANITIZED OR
       flag STREQUAL "coverage" AND NEWMAIN_COVERAGE)
        list(APPEND driver_settings --${flag})
    endif()
endforeach()
if(NEWMAIN_STARTS)
    list(APPEND driver_settings --starts=${NEWMAIN_STARTS})
endif()
if(subject_tracer STREQUAL "strace")
    list(APPEND driver_settings --strace=${strace})
elseif(subject_tracer STREQUAL "qemu")
    list(APPEND driver_settings --traced-by-qemu)
else()
    list(APPEND driver_settings "--untraced=${subject_untraced}")
endif()
if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(APPEND driver_settings -- ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()

if(CMAKE_CROSSCOMPILING AND NOT programs_run)
    # Shown in every test run rather than passing quietly without having run the programs.
    newmain_skipped_test(program.not_run_without_emulator
        "needs CMAKE_CROSSCOMPILING_EMULATOR, the command that runs this target's programs here")
    return()
elseif(NEWMAIN_DRIVER)
    if(NOT EXISTS ${NEWMAIN_DRIVER})
        message(FATAL_ERROR "NEWMAIN_DRIVER names ${NEWMAIN_DRIVER}, which does not exist")
    endif()
    add_executable(newmain_driver IMPORTED)
    set_target_properties(newmain_driver PROPERTIES
        IMPORTED_LOCATION ${NEWMAIN_DRIVER} CROSSCOMPILING_EMULATOR "")
elseif(NOT CMAKE_CROSSCOMPILING)
    add_subdirectory(driver)
else()
    # The driver is built for the build machine in a project of its own, with that machine's compiler.
    include(ExternalProject)
    set(driver_tree ${CMAKE_CURRENT_BINARY_DIR}/driver)
    ExternalProject_Add(newmain_driver_build
        SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/driver
        BINARY_DIR ${driver_tree}
        CMAKE_GENERATOR "Unix Makefiles"
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON)
    add_executable(newmain_driver IMPORTED)
    set_target_properties(newmain_driver PROPERTIES
        IMPORTED_LOCATION ${driver_tree}/newmain_driver CROSSCOMPILING_EMULATOR "")
endif()

# Each test of driver/CONCERN_test.cpp, a TEST or a TEST_P, is the test CONCERN.NAME here, which runs
# every row of a TEST_P's table, each reported on its own.
set(driver_tests "")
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
        add_test(NAME ${concern}.${CMAKE_MATCH_3}
            COMMAND newmain_driver --gtest_filter=${filter} --gtest_brief=1 ${driver_settings})
        list(APPEND driver_tests ${concern}.${CMAKE_MATCH_3})
    endforeach()
endforeach()
# A test that the subjects' runtime cannot run says why, and counts as skipped. They are the tests that
# start programs and judge what a start does, by what load does not change.
set_tests_properties(${driver_tests} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" TIMEOUT 300
    LABELS starts)
newmain_runs_programs(${driver_tests})
# What Wine cannot show: a Windows program's write to a full pipe that may not wait waits for room.
if(WIN32)
    add_feature_info(greeting.WritesAgainOnceTheStreamTakesLinesAgain OFF
        "Wine waits for room in a full pipe, where Windows would refuse the line")
endif()

# The probe built with a known-bad f, which returns 2, must tell that apart from 1: exit status 3.
newmain_expect_failure(probe_of_known_bad_f "^exit status 3:"
    ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:newmain_probe_of_known_bad_f>)
add_test(NAME greeting.probe_results.known_bad COMMAND ${probe_of_known_bad_f})
newmain_runs_programs(greeting.probe_results.known_bad)
