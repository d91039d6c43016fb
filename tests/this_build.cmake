# What this build's programs are and how this machine runs them: the facts that the checks are made of,
# each decided here once. The files after this one read them, and decide none of their own.
#   runtime              the C runtime that the programs run on: glibc, musl, windows, newlib, wasi or
#                        emscripten (cmake/c_library.cmake reads it from the compiler)
#   host                 how this machine runs them: native, qemu, wine or node; none where it cannot
#   emulator, emulator_argument    the command that starts them (empty natively), as a list and as one
#                        argument of a cmake -P script's
#   starts, vectors, starts_because   which starts of the behaviour table the driver makes, every or a
#                        sample, how many generated argument vectors it tries, and why
#   tracer, strace, untraced_because   what logs a start's system calls (strace, qemu or none), strace's
#                        path, and where nothing does, why
#   threads, no_threads_because   whether the probe calls f from many threads, and if not, why
#   greeting, line_end   the line that f is to write, as the tests know it (expected_greeting.txt, never
#                        file.h), and the bytes that end it on this runtime, in hex
#   imports_check        the option of check_program.cmake that says what a start may load (unset where
#                        nothing can be checked)
#   hardening_check, known_bad_lacks   its options that say what the program must be hardened with, and
#                        which of that the known-bad subject lacks (unset where there is nothing to check)
#   check_program        a check of a built program with check_program.cmake: its tools, then the options
#                        of the check, then ${check_program_script}
#   NEWMAIN_CLANGXX, header_left_to   clang, which reads the header back and names f as Microsoft's
#                        compilers would; and why this build leaves the header alone to other lanes, if it does
#   this_toolchain, release_folder   for builds that the tests make of their own: this build's compiler or
#                        toolchain file, and where a multi-configuration generator puts their programs
#   newmain_runs_programs(<test>...)   gives those tests what starting the programs needs (under Wine, its
#                        prefix and server, run by the fixture emulator.wine_start and emulator.wine_stop)

set(runtime ${NEWMAIN_C_LIBRARY})

# How this machine runs the programs: as they are, natively or where they are built for this kind of
# machine with another C library; or through the emulator that the toolchain file names.
set(emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
string(REPLACE ";" "$<SEMICOLON>" emulator_argument "${emulator}")
set(wine "")
foreach(word IN LISTS emulator)
    get_filename_component(word_name "${word}" NAME)
    if(word_name MATCHES "^wine(64)?$")
        set(wine ${word})
    endif()
endforeach()
if(wine)
    set(host wine)
elseif(emulator MATCHES "(^|/)node(;|$)")
    set(host node)
elseif(emulator MATCHES "(^|/)qemu-[^/;]*(;|$)")
    set(host qemu)
elseif(NOT CMAKE_CROSSCOMPILING OR
       (CMAKE_SYSTEM_NAME STREQUAL CMAKE_HOST_SYSTEM_NAME AND CMAKE_SYSTEM_PROCESSOR STREQUAL CMAKE_HOST_SYSTEM_PROCESSOR))
    set(host native)
else()
    set(host none)
endif()

# How much the driver tries, from what a start costs here: every start of the behaviour table, and 200
# argument vectors, where a start is cheap; where every start goes through an emulator or a sanitizer's
# runtime, and so costs tens of milliseconds, a sample that holds each start and each arrangement of
# streams, and 50 vectors.
if(NOT host STREQUAL "native")
    set(starts sample)
    set(vectors 50)
    set(starts_because "every start through an emulator takes tens of milliseconds")
elseif(NEWMAIN_SANITIZED)
    set(starts sample)
    set(vectors 50)
    set(starts_because "a sanitizer's runtime maps its shadow memory at every start")
else()
    set(starts every)
    set(vectors 200)
    set(starts_because "starts are cheap here")
endif()

# Natively strace logs a start's system calls, and under QEMU the emulator itself; a sanitizer's
# runtime makes calls of its own, which differ from run to run.
set(tracer none)
set(strace "")
set(untraced_because "")
if(NEWMAIN_SANITIZED)
    set(untraced_because "a sanitizer's runtime makes calls of its own, which differ from run to run")
elseif(host STREQUAL "native" AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    newmain_find_tool(NEWMAIN_STRACE NAMES strace)
    if(NEWMAIN_STRACE)
        set(tracer strace)
        set(strace ${NEWMAIN_STRACE})
    else()
        get_property(untraced_because GLOBAL PROPERTY newmain_tool_NEWMAIN_STRACE)
        set(untraced_because "needs ${untraced_because}")
    endif()
elseif(host STREQUAL "qemu" AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(tracer qemu)
elseif(host STREQUAL "wine")
    set(untraced_because "no tracer sees the calls of a Windows program under Wine")
elseif(host STREQUAL "node")
    set(untraced_because "no tracer sees the calls of a WebAssembly program under Node")
elseif(host STREQUAL "none")
    set(untraced_because "nothing runs this build's programs here")
elseif(host STREQUAL "native")
    set(untraced_because "strace traces Linux programs alone")
else()
    set(untraced_because "no tracer sees the calls of a bare-metal program, which semihosting answers")
endif()
if(untraced_because)
    add_feature_info("the system calls of every start (program.*, watchers.*)" OFF "${untraced_because}")
endif()

# The probe calls f from many threads where the runtime has threads: not WASI's C library nor
# bare-metal newlib, nor Emscripten's for a program built without its threads (which need a pool of
# Web Workers).
if(NOT EMSCRIPTEN)
    find_package(Threads)
endif()
set(threads ${Threads_FOUND})
set(no_threads_because "")
if(NOT threads)
    set(no_threads_because "the runtime has no threads to call f from")
endif()

# The facts that a lane is judged by, in the build's record (cmake/record.cmake).
newmain_record(runtime ${runtime})
newmain_record(host ${host})
newmain_record_list(emulator ${emulator})
newmain_record(tracer ${tracer})
newmain_record(untraced_because "${untraced_because}")
newmain_record(starts ${starts})
newmain_record_value(vectors ${vectors})
newmain_record(starts_because "${starts_because}")

# The line that f is to write, and what ends it: in text mode the Windows runtime ends every line with
# CR LF.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/expected_greeting.txt greeting)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/expected_greeting.txt)
set(line_end 0a)
if(WIN32)
    set(line_end 0d0a)
endif()

# What a start of the program may load: the platform's C runtime and nothing else (no C++ runtime,
# libm or compiler support library), and on Windows nothing that a bare system lacks. The UCRT comes
# as a set of API DLLs, one per area of the C library. A WASI module imports WASI's functions alone,
# and a bare-metal program is whole in itself; what an Emscripten module imports is its own
# JavaScript, in the same file, so there is nothing to check there.
if(NEWMAIN_ON_UCRT)
    set(system_libraries kernel32.dll,api-ms-win-crt-*.dll)
elseif(WIN32)
    set(system_libraries kernel32.dll,msvcrt.dll)
elseif(runtime STREQUAL "wasi")
    set(system_libraries wasi_snapshot_preview1)
elseif(NEWMAIN_STATIC OR runtime STREQUAL "newlib")
    set(system_libraries "")
elseif(runtime STREQUAL "musl")
    set(system_libraries libc.so)
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "alpha")
    # Alpha's glibc keeps the name that its first version had there.
    set(system_libraries libc.so.6.1)
else()
    set(system_libraries libc.so.6)
endif()
unset(imports_check)
if(NOT EMSCRIPTEN)
    set(imports_check -DLIBRARIES=${system_libraries})
endif()

# What makes the program harder to attack, as each platform's tools read it from the built program, and
# the one property of it that the known-bad subject lacks (subjects.cmake links it so): its stack may be
# run, or where that is not checked (MIPS) its loader's tables stay writable, or on Windows it does not
# ask for data never to be run. A bare-metal program has no operating system to ask it of, and a
# WebAssembly module's code and stack lie outside the memory it can reach, whatever it is built with:
# there is nothing to check on either.
unset(hardening_check)
unset(known_bad_lacks)
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND NOT runtime STREQUAL "newlib")
    if(NEWMAIN_STATIC)
        set(hardening_check -DREADELF=${CMAKE_READELF} -DHARDENING=nx_stack)
        set(known_bad_lacks nx_stack)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^mips")
        # Debian's MIPS C library and its dynamic loader ask for an executable stack, so every
        # dynamically linked program there runs with one, however it is marked itself.
        set(hardening_check -DREADELF=${CMAKE_READELF} -DHARDENING=pie,relro,bind_now
            "-DNOT_CHECKED=nx_stack, since the MIPS C library and its loader ask for an executable stack")
        set(known_bad_lacks relro)
    else()
        set(hardening_check -DREADELF=${CMAKE_READELF} -DHARDENING=pie,relro,bind_now,nx_stack)
        set(known_bad_lacks nx_stack)
    endif()
elseif(WIN32)
    set(hardening dynamic_base,nx_compat,terminal_server_aware,relocations,as_invoker)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        string(APPEND hardening ,high_entropy_va)
    endif()
    set(hardening_check -DOBJDUMP=${CMAKE_OBJDUMP} -DHARDENING=${hardening})
    set(known_bad_lacks nx_compat)
endif()

# A built program is read by wabt's wasm-objdump where it is WebAssembly, and by the toolchain's binutils
# otherwise.
if(EMSCRIPTEN OR CMAKE_SYSTEM_NAME STREQUAL "WASI")
    find_program(NEWMAIN_WASM_OBJDUMP wasm-objdump REQUIRED)
    set(check_program ${CMAKE_COMMAND} -DWASM_OBJDUMP=${NEWMAIN_WASM_OBJDUMP})
else()
    set(check_program ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJDUMP=${CMAKE_OBJDUMP})
endif()
set(check_program_script -P ${scripts}/check_program.cmake)

# The header holds nothing of any target's, so the native lanes alone check it by itself.
newmain_find_tool(NEWMAIN_CLANGXX NAMES clang++ PACKAGE clang)
set(header_left_to "")
if(CMAKE_CROSSCOMPILING)
    set(header_left_to "the header holds nothing of any target's, and the native lanes check it")
endif()

if(CMAKE_TOOLCHAIN_FILE)
    set(this_toolchain -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
else()
    set(this_toolchain -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
endif()
get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
set(release_folder "")
if(multi_config)
    set(release_folder /Release)
endif()

# Wine runs in a prefix of this build tree's own, made before the first program runs, with its server
# and services running from then until the last program has run. Its server listens in TMPDIR, which is
# in the build tree too. Of its own messages it writes only its errors, to the program's standard error,
# so that a start that fails for Wine's sake says so. The programs' home and temporary folders are the
# prefix's, which every start shares: the tests that start them run one at a time.
newmain_record_list(set_ups)
if(wine)
    newmain_record_list(set_ups emulator.wine_start emulator.wine_stop)
    set(wine_environment WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wine-prefix WINEDEBUG=-all,err+all
        TMPDIR=${CMAKE_CURRENT_BINARY_DIR}/wine-temporary)
    get_filename_component(wine_directory "${wine}" DIRECTORY)
    find_program(NEWMAIN_WINESERVER NAMES wineserver64 wineserver HINTS ${wine_directory} REQUIRED)
    set(wine_script ${CMAKE_COMMAND} "-DWINE=${emulator_argument}" -DWINESERVER=${NEWMAIN_WINESERVER}
        -DLOG=${CMAKE_CURRENT_BINARY_DIR}/wineboot.log)
    add_test(NAME emulator.wine_start COMMAND ${wine_script} -P ${scripts}/wine_prefix.cmake)
    add_test(NAME emulator.wine_stop COMMAND ${wine_script} -DSTOP=ON -P ${scripts}/wine_prefix.cmake)
    set_tests_properties(emulator.wine_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
    set_tests_properties(emulator.wine_stop PROPERTIES FIXTURES_CLEANUP wine)
    set_tests_properties(emulator.wine_start emulator.wine_stop PROPERTIES ENVIRONMENT "${wine_environment}")
endif()
function(newmain_runs_programs)
    if(wine)
        set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine_prefix)
        set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT "${wine_environment}")
    endif()
endfunction()
