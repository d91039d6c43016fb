# Checks a built program with the toolchain's nm, objdump and readelf, or a WebAssembly one with
# WASM_OBJDUMP (wabt's wasm-objdump); each check runs only if its value is given.
#   cmake -D PROGRAM=file [-D NM=nm -D SYMBOL="f()"] [-D OBJDUMP=objdump -D LIBRARIES=a.dll,b.dll]
#         [-D READELF=readelf -D OBJDUMP=objdump -D HARDENING=pie,relro [-D NOT_CHECKED=why]]
#         [-D OBJDUMP=objdump -D SAME_MAIN_AS=file [-D MAIN=symbol]] -P check_program.cmake
# SYMBOL: a function defined in the program's code, as nm -C names it, and not exported.
# LIBRARIES: exactly the shared libraries (ELF), DLLs (PE) or modules (WebAssembly) that the program
#   imports; may be empty. A * in a name stands for any characters: every import must match a name,
#   and every name an import.
# HARDENING: properties that the program must have, read with READELF (ELF) or OBJDUMP (PE):
#   ELF: pie, relro, bind_now, nx_stack; PE: dynamic_base, nx_compat, high_entropy_va,
#   terminal_server_aware, relocations, as_invoker (a manifest that asks for the caller's rights).
# NOT_CHECKED: a property left out of HARDENING on purpose, and why; the check says so.
# SAME_MAIN_AS: another program, whose main (the symbol MAIN, main unless given) this program's must be
#   made of, instruction for instruction, wherever each was laid out.

cmake_policy(VERSION 3.25)
# The tools' words are read here, so they speak the C locale's English whatever the builder's language.
set(ENV{LC_ALL} C)

if(NOT EXISTS "${PROGRAM}")
    message(FATAL_ERROR "No program at '${PROGRAM}'")
endif()

# The WebAssembly module of a program: the file itself, or the one that Emscripten's JavaScript file
# holds in base64, decoded beside it.
function(module_of variable program)
    set(${variable} ${program} PARENT_SCOPE)
    if(program MATCHES "\\.js$")
        file(READ ${program} script)
        if(NOT script MATCHES "data:application/octet-stream;base64,([A-Za-z0-9+/=]+)")
            message(FATAL_ERROR "${program} holds no WebAssembly module")
        endif()
        file(WRITE ${program}.wasm.base64 "${CMAKE_MATCH_1}")
        execute_process(COMMAND base64 --decode ${program}.wasm.base64 OUTPUT_FILE ${program}.wasm
            COMMAND_ERROR_IS_FATAL ANY)
        set(${variable} ${program}.wasm PARENT_SCOPE)
    endif()
endfunction()
if(WASM_OBJDUMP)
    module_of(module ${PROGRAM})
    execute_process(COMMAND ${WASM_OBJDUMP} --details ${module} OUTPUT_VARIABLE details COMMAND_ERROR_IS_FATAL ANY)
endif()

if(DEFINED SYMBOL)
    if(WASM_OBJDUMP)
        # A function of the module shows as "- func[N] sig=S <NAME>", an export of one as
        # "- func[N] <NAME> -> "EXPORTED"": the program carries f, and does not export it.
        string(REGEX MATCHALL "\n - func\\[[0-9]+\\] sig=[0-9]+ <[^>\n]+>" functions "${details}")
        string(REGEX MATCHALL "\n - func\\[[0-9]+\\] <[^>\n]+> -> [^\n]+" exports "${details}")
        list(TRANSFORM functions REPLACE ".*<(.+)>$" "T \\1")
        # A WASI command exports a function through a wrapper named for it: "<NAME (.command_export)>".
        string(FIND "${exports}" "<${SYMBOL}>" exported)
        string(FIND "${exports}" "<${SYMBOL} (" exported_through_wrapper)
        if(NOT exported EQUAL -1 OR NOT exported_through_wrapper EQUAL -1)
            message(SEND_ERROR "${PROGRAM} exports ${SYMBOL}")
        endif()
        set(symbols ${functions})
    else()
        execute_process(COMMAND ${NM} -C ${PROGRAM} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
        # Each line is "ADDRESS TYPE NAME"; T marks a global symbol in the code. (The type itself may
        # be a hex digit, D, so the address goes only with the type after it.)
        string(REGEX REPLACE "(^|\n)[0-9A-Fa-f]+ ([A-Za-z] )" "\\1\\2" symbols "${symbols}")
        string(REPLACE "\n" ";" symbols "${symbols}")
        # Exported, it would be among an ELF program's dynamic symbols; a PE program exports nothing.
        execute_process(COMMAND ${NM} -C -D --defined-only ${PROGRAM} OUTPUT_VARIABLE exported ERROR_QUIET)
        execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers ERROR_QUIET)
        string(FIND "${exported}\n" " ${SYMBOL}\n" dynamic_symbol)
        if(NOT dynamic_symbol EQUAL -1 OR headers MATCHES "There is an export table")
            message(SEND_ERROR "${PROGRAM} exports ${SYMBOL}, or something else")
        endif()
    endif()
    # On 64-bit PowerPC's ELFv1 a function's symbol names its descriptor, which lies among the data.
    if(NOT "T ${SYMBOL}" IN_LIST symbols AND NOT "D ${SYMBOL}" IN_LIST symbols)
        message(SEND_ERROR "${PROGRAM} defines no function ${SYMBOL}")
    endif()
endif()

if(DEFINED LIBRARIES)
    if(WASM_OBJDUMP)
        # A module imports each function as "<- MODULE.FIELD": the modules are what it needs.
        string(REGEX MATCHALL "<- [^.\n]+\\." imports "${details}")
        list(TRANSFORM imports REPLACE "^<- (.+)\\.$" "\\1")
        list(REMOVE_DUPLICATES imports)
    else()
        execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
        # objdump shows an ELF program's needs as "NEEDED name" and a PE program's as "DLL Name: name".
        string(REGEX MATCHALL "(NEEDED|DLL Name:)[ \t]+[^\r\n]+" imports "${headers}")
        list(TRANSFORM imports REPLACE "^(NEEDED|DLL Name:)[ \t]+" "")
    endif()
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
    if(DEFINED NOT_CHECKED)
        message(STATUS "Not checked: ${NOT_CHECKED}")
    endif()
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

if(DEFINED SAME_MAIN_AS)
    if(NOT MAIN)
        set(MAIN main)
    endif()
    # The instructions of a program's function, one a line, without their addresses and bytes, and with
    # no address of what they call or jump to but its symbol: what the function is made of.
    function(instructions_of variable program)
        if(WASM_OBJDUMP)
            module_of(module ${program})
            execute_process(COMMAND ${WASM_OBJDUMP} --disassemble ${module} OUTPUT_VARIABLE listing
                COMMAND_ERROR_IS_FATAL ANY)
            set(start "^[0-9a-f]+ func\\[[0-9]+\\] <${MAIN}>:$")
            set(end "^[0-9a-f]+ func\\[")
            set(address "^ *[0-9a-f]+: [0-9a-f ]*\\| ")
        else()
            # The whole program, which binutils' objdump and LLVM's both list so; 64-bit PowerPC's ELFv1
            # names a function's code by its symbol with a dot before it.
            execute_process(COMMAND ${OBJDUMP} --disassemble --no-show-raw-insn ${program}
                OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
            set(start "^[0-9a-f]+ <\\.?${MAIN}>:$")
            set(end "^$")
            set(address "^ *[0-9a-f]+:[ \t]*")
        endif()
        string(REPLACE ";" "<semicolon>" listing "${listing}")
        string(REGEX MATCHALL "[^\n]*\n" lines "${listing}")
        set(instructions "")
        set(inside FALSE)
        foreach(line IN LISTS lines)
            string(STRIP "${line}" line)
            if(inside AND line MATCHES "${end}")
                break()
            elseif(inside)
                # An address that a symbol after it names, and on x86-64 an offset from the instruction
                # to what the symbol after the instruction names, are where the link laid them out.
                string(REGEX REPLACE "${address}" "" line "${line}")
                string(REGEX REPLACE "(0x)?[0-9a-f]+ <" "<" line "${line}")
                string(REGEX REPLACE "-?0x[0-9a-f]+\\(%rip\\)" "(%rip)" line "${line}")
                string(APPEND instructions "${line}\n")
            elseif(line MATCHES "${start}")
                set(inside TRUE)
            endif()
        endforeach()
        # The instructions that pad a function to the next one's alignment, which a listing without the
        # function's size shows as its own, and which depend on what follows it.
        string(REGEX REPLACE "((nop|xchg +%ax,%ax|data16|cs nop|lea +0x0\\()[^\n]*\n)+$" "" instructions
            "${instructions}")
        if(NOT instructions)
            message(FATAL_ERROR "${program} has no function ${MAIN} that could be disassembled")
        endif()
        set(${variable} "${instructions}" PARENT_SCOPE)
    endfunction()
    instructions_of(main ${PROGRAM})
    instructions_of(empty_main ${SAME_MAIN_AS})
    if(NOT main STREQUAL empty_main)
        message(SEND_ERROR "${PROGRAM}'s ${MAIN} is not made as ${SAME_MAIN_AS}'s, which ignores its arguments:\n"
            "${main}\nwhere that one is:\n${empty_main}")
    endif()
endif()
