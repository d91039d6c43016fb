# Checks a built program with the toolchain's nm and objdump; each check runs only if its value is given.
#   cmake -D PROGRAM=file [-D NM=nm -D SYMBOL="f()"] [-D OBJDUMP=objdump -D LIBRARIES=a.dll,b.dll]
#         -P check_program.cmake
# SYMBOL: a function defined in the program's code, as nm -C names it.
# LIBRARIES: exactly the shared libraries (ELF) or DLLs (PE) that the program imports; may be empty. A *
#   in a name stands for any characters: every import must match a name, and every name an import.

cmake_policy(VERSION 3.25)

if(NOT EXISTS "${PROGRAM}")
    message(FATAL_ERROR "No program at '${PROGRAM}'")
endif()

if(DEFINED SYMBOL)
    execute_process(COMMAND ${NM} -C ${PROGRAM} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    # Each line is "ADDRESS TYPE NAME"; T marks a global symbol in the code.
    string(REGEX REPLACE "(^|\n)[0-9A-Fa-f]+ " "\\1" symbols "${symbols}")
    string(REPLACE "\n" ";" symbols "${symbols}")
    if(NOT "T ${SYMBOL}" IN_LIST symbols)
        message(SEND_ERROR "${PROGRAM} defines no function ${SYMBOL}")
    endif()
endif()

if(DEFINED LIBRARIES)
    execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    # objdump shows an ELF program's needs as "NEEDED name" and a PE program's as "DLL Name: name".
    string(REGEX MATCHALL "(NEEDED|DLL Name:)[ \t]+[^\r\n]+" imports "${headers}")
    list(TRANSFORM imports REPLACE "^(NEEDED|DLL Name:)[ \t]+" "")
    list(TRANSFORM imports TOLOWER)
    string(REPLACE "," ";" expected "${LIBRARIES}")
    list(TRANSFORM expected TOLOWER)
    set(unmatched_names ${expected})
    set(unexpected_imports "")
    foreach(import IN LISTS imports)
        set(matched FALSE)
        foreach(name IN LISTS expected)
            string(REPLACE "." "\\." pattern "${name}")
            string(REPLACE "*" ".*" pattern "${pattern}")
            if(import MATCHES "^${pattern}$")
                set(matched TRUE)
                list(REMOVE_ITEM unmatched_names ${name})
            endif()
        endforeach()
        if(NOT matched)
            list(APPEND unexpected_imports ${import})
        endif()
    endforeach()
    if(unexpected_imports OR unmatched_names)
        message(SEND_ERROR "${PROGRAM} imports '${imports}', expected '${expected}'")
    endif()
endif()
