# Creates the Wine prefix named by WINEPREFIX (or brings it up to date) and waits until Wine has settled.
#   cmake -D WINE=path/to/wine -D WINESERVER=path/to/wineserver -D LOG=file -P wine_prefix.cmake
# WINE may be a list: the command that starts Wine, such as env with settings before Wine itself.

cmake_policy(VERSION 3.25)

execute_process(COMMAND ${WINE} wineboot -i OUTPUT_FILE ${LOG} ERROR_FILE ${LOG} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wineboot failed (${status}); see ${LOG}")
endif()
execute_process(COMMAND ${WINESERVER} -w RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wineserver -w failed (${status})")
endif()
