# What a lane is for, for the scripts that work on lanes: its toolchain file, as CMake reads the lane's
# configure preset (cmake --preset NAME -N), and that file's own values.
#   cmake -D LANE=name -P cmake/lane.cmake    (from the project's root)
# prints a line for each, NAME=VALUE: toolchain (empty for this machine's own compiler), system,
# target_triplet and debian_release (as the toolchain file sets them; empty if it does not).

cmake_policy(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} --preset ${LANE} -N OUTPUT_VARIABLE preset COMMAND_ERROR_IS_FATAL ANY)
set(toolchain "")
if(preset MATCHES "\n  CMAKE_TOOLCHAIN_FILE(:FILEPATH)?=\"([^\"\n]*)\"")
    set(toolchain "${CMAKE_MATCH_2}")
endif()

# The toolchain file's values, read as a build reads them, in a scope of their own.
function(toolchain_values file)
    if(file)
        include(${file})
    endif()
    foreach(name target_triplet debian_release)
        set(${name} "${${name}}" PARENT_SCOPE)
    endforeach()
    if(NOT CMAKE_SYSTEM_NAME)
        set(CMAKE_SYSTEM_NAME ${CMAKE_HOST_SYSTEM_NAME})
    endif()
    set(system ${CMAKE_SYSTEM_NAME} PARENT_SCOPE)
endfunction()
toolchain_values("${toolchain}")
set(lines "")
foreach(name toolchain system target_triplet debian_release)
    string(APPEND lines "${name}=${${name}}\n")
endforeach()
# On standard output, where message() would write to standard error.
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${lines}")
