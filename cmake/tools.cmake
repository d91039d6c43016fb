# Finds the programs that packaging and some tests need and that a machine may lack.
#   newmain_find_tool(<variable> NAMES <name>... [PACKAGE <Debian package>] [VERSION_MATCHES <regex>]
#                     [ACCEPTS <argument>...])
# <variable> (a cache entry) holds the program's path, or is false when no program of those names, or
# none whose --version matches, or none that ends with 0 when given the arguments of ACCEPTS, is found. The global property newmain_tool_<variable> says what to
# install for it: "<name> (Debian package <package>)", the package being the name unless given.
function(newmain_find_tool variable)
    cmake_parse_arguments(PARSE_ARGV 1 tool "" "PACKAGE;VERSION_MATCHES" "NAMES;ACCEPTS")
    list(GET tool_NAMES 0 name)
    if(NOT tool_PACKAGE)
        set(tool_PACKAGE ${name})
    endif()
    set(validator "")
    if(tool_VERSION_MATCHES OR tool_ACCEPTS)
        set(validator VALIDATOR newmain_tool_version_matches)
    endif()
    find_program(${variable} NAMES ${tool_NAMES} ${validator})
    set_property(GLOBAL PROPERTY newmain_tool_${variable} "${name} (Debian package ${tool_PACKAGE})")
endfunction()

# find_program's validator for newmain_find_tool: the candidate's --version, in English, matches the
# pattern asked for, and the candidate accepts the arguments asked for, which it reads as
# tool_VERSION_MATCHES and tool_ACCEPTS from newmain_find_tool's scope, as find_program passes a
# validator nothing of its caller's.
function(newmain_tool_version_matches result candidate)
    if(tool_VERSION_MATCHES)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${candidate} --version
            OUTPUT_VARIABLE version ERROR_QUIET)
        if(NOT version MATCHES "${tool_VERSION_MATCHES}")
            set(${result} FALSE PARENT_SCOPE)
        endif()
    endif()
    if(tool_ACCEPTS)
        execute_process(COMMAND ${candidate} ${tool_ACCEPTS} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
        if(NOT status EQUAL 0)
            set(${result} FALSE PARENT_SCOPE)
        endif()
    endif()
endfunction()
