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
string(COMPARE EQUAL "${CMAKE_SYSTEM_NAME}" Linux on_linux)
as_cpp_bool(known_bad_on_linux ${on_linux})
configure_file(driver/settings.h.in driver-settings.h.in @ONLY)
set(driver_settings ${CMAKE_CURRENT_BINARY_DIR}/driver-settings/$<CONFIG>)
file(GENERATE OUTPUT ${driver_settings}/settings.h INPUT ${CMAKE_CURRENT_BINARY_DIR}/driver-settings.h.in)
if(CMAKE_SYSTEM_NAME STREQUAL CMAKE_HOST_SYSTEM_NAME AND CMAKE_SYSTEM_PROCESSOR STREQUAL CMAKE_HOST_SYSTEM_PROCESSOR)
    set(programs_run_here TRUE)
else()
    set(programs_run_here FALSE)
endif()
include(GoogleTest)
if(NOT CMAKE_CROSSCOMPILING)
    set(NEWMAIN_DRIVER_SETTINGS ${driver_settings})
    add_subdirectory(driver)
    add_dependencies(newmain_driver newmain newmain_greeting_probe ${subjects})
elseif(CMAKE_CROSSCOMPILING_EMULATOR OR programs_run_here)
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
# Each of the driver's tests becomes a test of this project's, under the name it has in the driver.
gtest_add_tests(TARGET newmain_driver SOURCES driver/program_test.cpp driver/greeting_test.cpp
    driver/known_bad_test.cpp TEST_LIST driver_tests)
# A test that the subject's runtime cannot run says why, and counts as skipped.
set_tests_properties(${driver_tests} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")

# Wine, given alone or after other words (env and the settings it is to run with, say).
set(wine "")
foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    get_filename_component(word_name "${word}" NAME)
    if(word_name MATCHES "^wine(64)?$")
        set(wine ${word})
    endif()
endforeach()
if(wine)
    # Wine runs in a prefix of this build tree's own, made before the first program runs, with its
    # server and services running from then until the last program has run. Its server listens in
    # TMPDIR, which is in the build tree too.
    set(wine_environment WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wine-prefix WINEDEBUG=-all
        TMPDIR=${CMAKE_CURRENT_BINARY_DIR}/wine-temporary)
    get_filename_component(wine_directory "${wine}" DIRECTORY)
    find_program(NEWMAIN_WINESERVER NAMES wineserver64 wineserver HINTS ${wine_directory} REQUIRED)
    # The whole emulator command, every word of it, is one argument of the script's.
    string(REPLACE ";" "$<SEMICOLON>" wine_command "${CMAKE_CROSSCOMPILING_EMULATOR}")
    set(wine_script ${CMAKE_COMMAND} "-DWINE=${wine_command}" -DWINESERVER=${NEWMAIN_WINESERVER}
        -DLOG=${CMAKE_CURRENT_BINARY_DIR}/wineboot.log)
    add_test(NAME emulator.wine_start COMMAND ${wine_script} -P ${scripts}/wine_prefix.cmake)
    add_test(NAME emulator.wine_stop COMMAND ${wine_script} -DSTOP=ON -P ${scripts}/wine_prefix.cmake)
    set_tests_properties(emulator.wine_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
    set_tests_properties(emulator.wine_stop PROPERTIES FIXTURES_CLEANUP wine)
    set_tests_properties(emulator.wine_start emulator.wine_stop PROPERTIES ENVIRONMENT "${wine_environment}")
    set_tests_properties(${driver_tests} PROPERTIES
        FIXTURES_REQUIRED wine ENVIRONMENT "${wine_environment}" TIMEOUT 300)
endif()
