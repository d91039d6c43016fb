# Creates the Wine prefix named by WINEPREFIX (or brings it up to date) and leaves Wine's server and
# services running for the tests, so that a program's start under Wine makes no process of Wine's
# that outlives it; with STOP=ON, stops them instead. TMPDIR, where the server listens, is made here.
#   cmake -D WINE=path/to/wine -D WINESERVER=path/to/wineserver -D LOG=file [-D STOP=ON] -P wine_prefix.cmake
# WINE may be a list: the command that starts Wine, such as env with settings before Wine itself.

cmake_policy(VERSION 3.25)
# Wine does not start with a library preloaded into it (libfaketime, say); the tests' starts have none.
unset(ENV{LD_PRELOAD})

# Starts the server of the prefix in WINEPREFIX, persistent, so that it stays when the last program
# ends, until it is stopped; wineboot then fills the prefix, or finds it up to date.
function(start_wine)
    file(MAKE_DIRECTORY $ENV{TMPDIR} $ENV{WINEPREFIX})
    execute_process(COMMAND ${WINESERVER} --persistent OUTPUT_FILE ${LOG} ERROR_FILE ${LOG}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "wineserver --persistent failed (${status}); see ${LOG}")
    endif()
    execute_process(COMMAND ${WINE} wineboot -i OUTPUT_FILE ${LOG} ERROR_FILE ${LOG}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        file(STRINGS ${LOG} said)
        list(SUBLIST said 0 5 said)
        list(JOIN said "\n" said)
        message(FATAL_ERROR "wineboot failed (${status}) to make the prefix $ENV{WINEPREFIX}, saying first "
            "(${LOG} has the rest):\n${said}")
    endif()
endfunction()

# Stops the server of the prefix in WINEPREFIX, and with it Wine's services, once they have ended.
function(stop_wine)
    execute_process(COMMAND ${WINESERVER} --kill OUTPUT_QUIET ERROR_QUIET)
    execute_process(COMMAND ${WINESERVER} --wait OUTPUT_QUIET ERROR_QUIET)
endfunction()

# A server left behind by an earlier run that was cut short goes first.
stop_wine()
if(STOP)
    return()
endif()

start_wine()
