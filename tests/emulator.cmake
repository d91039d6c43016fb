# How this machine runs the build's programs, for the tests that start them: whether it can
# (programs_run: natively, through the emulator, or as they are where they are built for this kind of
# machine with another C library), the emulator's command as one argument of a script's
# (emulator_argument), and newmain_runs_programs(<test>...), which gives those tests what the emulator
# needs. Under Wine, emulator.wine_start and emulator.wine_stop run Wine's server around them.

if(NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR OR
   (CMAKE_SYSTEM_NAME STREQUAL CMAKE_HOST_SYSTEM_NAME AND CMAKE_SYSTEM_PROCESSOR STREQUAL CMAKE_HOST_SYSTEM_PROCESSOR))
    set(programs_run TRUE)
else()
    set(programs_run FALSE)
endif()

# The whole emulator command, every word of it, as one argument of a cmake -P script's.
string(REPLACE ";" "$<SEMICOLON>" emulator_argument "${CMAKE_CROSSCOMPILING_EMULATOR}")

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
    # TMPDIR, which is in the build tree too. Of its own messages it writes only its errors, to the
    # program's standard error, so that a start that fails for Wine's sake says so.
    set(wine_environment WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wine-prefix WINEDEBUG=-all,err+all
        TMPDIR=${CMAKE_CURRENT_BINARY_DIR}/wine-temporary)
    get_filename_component(wine_directory "${wine}" DIRECTORY)
    find_program(NEWMAIN_WINESERVER NAMES wineserver64 wineserver HINTS ${wine_directory} REQUIRED)
    # Making a prefix is most of what Wine costs a build's tests, and a prefix works wherever it lies:
    # so the builds of one machine may copy one that they share.
    set(NEWMAIN_WINE_PREFIX "" CACHE PATH "A Wine prefix that the Windows builds of this machine share, made by the first whose tests need it, which each copies for its own; empty to make its own")
    set(wine_script ${CMAKE_COMMAND} "-DWINE=${emulator_argument}" -DWINESERVER=${NEWMAIN_WINESERVER}
        -DLOG=${CMAKE_CURRENT_BINARY_DIR}/wineboot.log "-DTEMPLATE=${NEWMAIN_WINE_PREFIX}")
    add_test(NAME emulator.wine_start COMMAND ${wine_script} -P ${scripts}/wine_prefix.cmake)
    add_test(NAME emulator.wine_stop COMMAND ${wine_script} -DSTOP=ON -P ${scripts}/wine_prefix.cmake)
    set_tests_properties(emulator.wine_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
    set_tests_properties(emulator.wine_stop PROPERTIES FIXTURES_CLEANUP wine)
    set_tests_properties(emulator.wine_start emulator.wine_stop PROPERTIES ENVIRONMENT "${wine_environment}")
endif()

# Under Wine the programs' home and temporary folders are the prefix's, which every start shares: the
# tests that start them run one at a time.
function(newmain_runs_programs)
    if(wine)
        set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT "${wine_environment}"
            RESOURCE_LOCK wine_prefix)
    endif()
endfunction()
