# The build's record of what it decided, for whoever judges or reads a lane (CI's judge, scripts/lanes,
# scripts/release): its facts, each set where it is decided (the runtime and how this machine runs its
# programs, in tests/this_build.cmake; what it ships, in packaging.cmake), and each check with its state
# and its known-bad twin (tests/check.cmake). Written at the end of configure as record.json in the build
# tree, plain JSON; nothing in the build reads it.
#   newmain_record(<fact> <value>)            a fact, a string
#   newmain_record_list(<fact> <value>...)    a fact, a list of strings
#   newmain_record_value(<fact> <json>)       a fact, a JSON value of its own (true, false, a number)
#   newmain_record_check(<name> runs|skipped <kind> <reason> <twin> <report> <twin_says>)   a check: its
#                                             state, and if skipped why (not-here, left-to-other-lanes or
#                                             needs-tool) and in words; its twin's name and what the twin
#                                             must say as it fails, and the report of its own that it
#                                             writes, or empty
#   newmain_write_record()                    writes record.json; the top-level CMakeLists.txt calls it last

# value as a JSON string.
function(newmain_json_string variable value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    set(${variable} "\"${value}\"" PARENT_SCOPE)
endfunction()

set_property(GLOBAL PROPERTY newmain_record "{}")
set_property(GLOBAL PROPERTY newmain_record_checks "[]")

function(newmain_record fact value)
    get_property(record GLOBAL PROPERTY newmain_record)
    newmain_json_string(value "${value}")
    string(JSON record SET "${record}" ${fact} "${value}")
    set_property(GLOBAL PROPERTY newmain_record "${record}")
endfunction()

function(newmain_record_list fact)
    set(array "[]")
    foreach(value IN LISTS ARGN)
        newmain_json_string(value "${value}")
        string(JSON length LENGTH "${array}")
        string(JSON array SET "${array}" ${length} "${value}")
    endforeach()
    get_property(record GLOBAL PROPERTY newmain_record)
    string(JSON record SET "${record}" ${fact} "${array}")
    set_property(GLOBAL PROPERTY newmain_record "${record}")
endfunction()

function(newmain_record_value fact value)
    get_property(record GLOBAL PROPERTY newmain_record)
    string(JSON record SET "${record}" ${fact} "${value}")
    set_property(GLOBAL PROPERTY newmain_record "${record}")
endfunction()

function(newmain_record_check name state kind reason twin report twin_says)
    set(check "{}")
    foreach(field name state kind reason twin twin_says report)
        if(NOT "${${field}}" STREQUAL "")
            newmain_json_string(value "${${field}}")
            string(JSON check SET "${check}" ${field} "${value}")
        endif()
    endforeach()
    get_property(checks GLOBAL PROPERTY newmain_record_checks)
    string(JSON length LENGTH "${checks}")
    string(JSON checks SET "${checks}" ${length} "${check}")
    set_property(GLOBAL PROPERTY newmain_record_checks "${checks}")
endfunction()

function(newmain_write_record)
    get_property(record GLOBAL PROPERTY newmain_record)
    get_property(checks GLOBAL PROPERTY newmain_record_checks)
    string(JSON record SET "${record}" checks "${checks}")
    file(WRITE ${PROJECT_BINARY_DIR}/record.json "${record}\n")
endfunction()
