# What a lane is, for the scripts that work on lanes, read through CMake from where it is defined: its
# configure preset in CMakePresets.json (its build tree and toolchain file), its toolchain file's own
# values, and, once the lane is configured, the downloads that its packages make.
#   cmake -D LANE=name [-D TREE=folder] -P cmake/lanes.cmake
# prints a line for each, NAME=VALUE: tree (TREE if given), toolchain (empty for this machine's own
# compiler), system, target_triplet and debian_release (as the toolchain file sets them; empty if it
# does not), and download, once for each file that the lane's package step makes (none if the lane is
# not configured, or ships nothing).

cmake_policy(VERSION 3.25)
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
file(READ ${source_dir}/CMakePresets.json presets)

# The field of the configure preset named preset, or of the first preset it inherits that has it, with
# the macros that the lanes use expanded.
function(preset_field variable preset field)
    string(JSON count LENGTH "${presets}" configurePresets)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON name GET "${presets}" configurePresets ${index} name)
        if(NOT name STREQUAL preset)
            continue()
        endif()
        string(JSON value ERROR_VARIABLE missing GET "${presets}" configurePresets ${index} ${field})
        if(NOT missing)
            string(REPLACE "\${sourceDir}" "${source_dir}" value "${value}")
            string(REPLACE "\${presetName}" "${LANE}" value "${value}")
            if(value MATCHES "\\$[a-z]*{[^}]*}")
                message(FATAL_ERROR "CMakePresets.json gives the lane ${LANE} the ${field} '${value}', whose "
                    "macro ${CMAKE_MATCH_0} cmake/lanes.cmake does not expand (it knows \${sourceDir} and "
                    "\${presetName} alone)")
            endif()
            set(${variable} "${value}" PARENT_SCOPE)
            return()
        endif()
        string(JSON inherits ERROR_VARIABLE no_parent GET "${presets}" configurePresets ${index} inherits)
        if(NOT no_parent AND inherits MATCHES "^\\[")
            string(JSON parents LENGTH "${inherits}")
            math(EXPR last_parent "${parents} - 1")
            foreach(parent_index RANGE ${last_parent})
                string(JSON parent GET "${inherits}" ${parent_index})
                preset_field(found ${parent} ${field})
                if(DEFINED found)
                    set(${variable} "${found}" PARENT_SCOPE)
                    return()
                endif()
            endforeach()
        elseif(NOT no_parent)
            preset_field(found ${inherits} ${field})
            if(DEFINED found)
                set(${variable} "${found}" PARENT_SCOPE)
            endif()
        endif()
        return()
    endforeach()
    message(FATAL_ERROR "CMakePresets.json has no configure preset named '${preset}'")
endfunction()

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

unset(tree)
preset_field(tree ${LANE} binaryDir)
if(TREE)
    set(tree ${TREE})
endif()
unset(toolchain)
preset_field(toolchain ${LANE} toolchainFile)
toolchain_values("${toolchain}")
set(lines "")
foreach(name tree toolchain system target_triplet debian_release)
    string(APPEND lines "${name}=${${name}}\n")
endforeach()
if(EXISTS "${tree}/CPackConfig.cmake")
    include(${source_dir}/cmake/package_kinds.cmake)
    include("${tree}/CPackConfig.cmake")
    newmain_expected_packages(downloads)
    foreach(download IN LISTS downloads)
        string(APPEND lines "download=${download}\n")
    endforeach()
endif()
# On standard output, where message() would write to standard error.
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${lines}")
