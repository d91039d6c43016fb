# The tests that a lane's test preset runs, as ctest lists them, for the scripts that read lanes.
#   newmain_registered_tests(PRESET preset [LABEL regex] OUT prefix)
# sets prefix to their names, in ctest's order, and for each NAME prefix_labels_NAME to its labels
# and prefix_command_NAME to its command as JSON (an empty array where its program is not built).
# Run from the project's root.

cmake_policy(VERSION 3.25)

function(newmain_registered_tests)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "PRESET;LABEL;OUT" "")
    set(only "")
    if(arg_LABEL)
        set(only -L ${arg_LABEL})
    endif()
    # Listing them, ctest would write the preset's JUnit report again, of no test: it writes one aside,
    # named in full, as ctest would take a relative name from the build tree.
    string(RANDOM LENGTH 12 aside)
    set(aside ${CMAKE_CURRENT_BINARY_DIR}/build/junit/listing-${aside}.xml)
    execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --preset ${arg_PRESET} ${only} --show-only=json-v1
            --output-junit ${aside}
        OUTPUT_VARIABLE listed COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${aside})
    set(names "")
    string(JSON count LENGTH "${listed}" tests)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        if(count EQUAL 0)
            break()
        endif()
        string(JSON name GET "${listed}" tests ${index} name)
        # ctest lists no command for a test whose program is not built yet.
        string(JSON command ERROR_VARIABLE unbuilt GET "${listed}" tests ${index} command)
        if(unbuilt)
            set(command "[]")
        endif()
        set(labels "")
        string(JSON properties ERROR_VARIABLE none GET "${listed}" tests ${index} properties)
        if(NOT none)
            string(JSON property_count LENGTH "${properties}")
            math(EXPR last_property "${property_count} - 1")
            foreach(property_index RANGE ${last_property})
                string(JSON property GET "${properties}" ${property_index} name)
                if(property STREQUAL "LABELS")
                    string(JSON value GET "${properties}" ${property_index} value)
                    string(JSON label_count LENGTH "${value}")
                    math(EXPR last_label "${label_count} - 1")
                    foreach(label_index RANGE ${last_label})
                        string(JSON label GET "${value}" ${label_index})
                        list(APPEND labels "${label}")
                    endforeach()
                endif()
            endforeach()
        endif()
        list(APPEND names "${name}")
        set(${arg_OUT}_labels_${name} "${labels}" PARENT_SCOPE)
        set(${arg_OUT}_command_${name} "${command}" PARENT_SCOPE)
    endforeach()
    set(${arg_OUT} "${names}" PARENT_SCOPE)
endfunction()
