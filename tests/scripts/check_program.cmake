# Checks a built program with the toolchain's nm, objdump and readelf; each check runs only if its value is given.
#   cmake -D PROGRAM=file [-D NM=nm -D SYMBOL="f()"] [-D OBJDUMP=objdump -D LIBRARIES=a.dll,b.dll]
#         [-D READELF=readelf -D OBJDUMP=objdump -D HARDENING=pie,relro] -P check_program.cmake
# SYMBOL: a function defined in the program's code, as nm -C names it.
# LIBRARIES: exactly the shared libraries (ELF) or DLLs (PE) that the program imports; may be empty. A *
#   in a name stands for any characters: every import must match a name, and every name an import.
# HARDENING: properties that the program must have, read with READELF (ELF) or OBJDUMP (PE):
#   ELF: pie, relro, bind_now, nx_stack; PE: dynamic_base, nx_compat, high_entropy_va,
#   terminal_server_aware, relocations, as_invoker (a manifest that asks for the caller's rights).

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

if(DEFINED HARDENING)
    # What each property looks like in the tools' output: readelf -d -l -W for ELF, objdump -p -h for
    # PE, and the program's own bytes for its manifest.
    set(pie_shows "\\(FLAGS_1\\)[^\n]* PIE")
    set(relro_shows "\n +GNU_RELRO ")
    set(bind_now_shows "\\(FLAGS\\)[^\n]*BIND_NOW|\\(FLAGS_1\\)[^\n]* NOW")
    set(nx_stack_shows "\n +GNU_STACK +[^\n]* RW +0x")
    set(dynamic_base_shows "\n\t+DYNAMIC_BASE\r?\n")
    set(nx_compat_shows "\n\t+NX_COMPAT\r?\n")
    set(high_entropy_va_shows "\n\t+HIGH_ENTROPY_VA\r?\n")
    set(terminal_server_aware_shows "\n\t+TERMINAL_SERVICE_AWARE\r?\n")
    set(relocations_shows "\n +[0-9]+ \\.reloc ")
    set(as_invoker_shows "<requestedExecutionLevel level=\"asInvoker\"")
    if(READELF)
        execute_process(COMMAND ${READELF} -d -l -W ${PROGRAM} OUTPUT_VARIABLE report COMMAND_ERROR_IS_FATAL ANY)
    else()
        execute_process(COMMAND ${OBJDUMP} -p -h ${PROGRAM} OUTPUT_VARIABLE report COMMAND_ERROR_IS_FATAL ANY)
        # The manifest is stored as it is written, so its text is among the program's bytes.
        file(STRINGS ${PROGRAM} manifest REGEX "requestedExecutionLevel")
        string(APPEND report "\n${manifest}")
    endif()
    string(REPLACE "," ";" properties "${HARDENING}")
    foreach(property IN LISTS properties)
        if(NOT DEFINED ${property}_shows)
            message(FATAL_ERROR "No check for the property '${property}'")
        endif()
        if(NOT report MATCHES "${${property}_shows}")
            message(SEND_ERROR "${PROGRAM} lacks ${property}")
        endif()
    endforeach()
endif()
