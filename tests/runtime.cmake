# The runtime that the programs run on, and what that asks of them and of the tests. Sets:
#   subject_runtime          the C runtime that this build's programs run on, by the driver's name for
#                            it (driver/settings.h names those that the tests know)
#   imports_check            the check's option that says what a start may load (unset where nothing
#                            can be checked)
#   hardening_check          the check's options that say what the program must be hardened with, and
#                            how that is read (unset where there is nothing to check)
#   subject_tracer, strace, subject_untraced   what logs the system calls of a start (strace, qemu or
#                            none), strace's path, and where nothing does, why

# The C library's own name for it is the driver's (cmake/c_library.cmake).
set(subject_runtime ${NEWMAIN_C_LIBRARY})

# What a start of the program may load: the platform's C runtime and nothing else (no C++ runtime,
# libm or compiler support library), and on Windows nothing that a bare system lacks. The UCRT comes
# as a set of API DLLs, one per area of the C library. A WASI module imports WASI's functions alone,
# and a bare-metal program is whole in itself; what an Emscripten module imports is its own
# JavaScript, in the same file, so there is nothing to check there.
if(NEWMAIN_ON_UCRT)
    set(system_libraries kernel32.dll,api-ms-win-crt-*.dll)
elseif(WIN32)
    set(system_libraries kernel32.dll,msvcrt.dll)
elseif(subject_runtime STREQUAL "wasi")
    set(system_libraries wasi_snapshot_preview1)
elseif(NEWMAIN_STATIC OR subject_runtime STREQUAL "newlib")
    set(system_libraries "")
elseif(subject_runtime STREQUAL "musl")
    set(system_libraries libc.so)
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "alpha")
    # Alpha's glibc keeps the name that its first version had there.
    set(system_libraries libc.so.6.1)
else()
    set(system_libraries libc.so.6)
endif()
if(NOT EMSCRIPTEN)
    set(imports_check -DLIBRARIES=${system_libraries})
endif()

# What makes the program harder to attack, as each platform's tools read it from the built program. A
# bare-metal program has no operating system to ask it of, and a WebAssembly module's code and stack
# lie outside the memory it can reach, whatever it is built with: there is nothing to check on either.
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND NOT subject_runtime STREQUAL "newlib")
    if(NEWMAIN_STATIC)
        set(hardening_check -DREADELF=${CMAKE_READELF} -DHARDENING=nx_stack)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^mips")
        # Debian's MIPS C library and its dynamic loader ask for an executable stack, so every
        # dynamically linked program there runs with one, however it is marked itself.
        set(hardening_check -DREADELF=${CMAKE_READELF} -DHARDENING=pie,relro,bind_now
            "-DNOT_CHECKED=nx_stack, since the MIPS C library and its loader ask for an executable stack")
    else()
        set(hardening_check -DREADELF=${CMAKE_READELF} -DHARDENING=pie,relro,bind_now,nx_stack)
    endif()
elseif(WIN32)
    set(hardening dynamic_base,nx_compat,terminal_server_aware,relocations,as_invoker)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        string(APPEND hardening ,high_entropy_va)
    endif()
    set(hardening_check -DOBJDUMP=${CMAKE_OBJDUMP} -DHARDENING=${hardening})
endif()

# Natively strace logs a start's system calls, and under QEMU the emulator itself; a sanitizer's
# runtime makes calls of its own, which differ from run to run.
set(subject_tracer none)
set(strace "")
if(NEWMAIN_SANITIZED)
    set(subject_untraced "a sanitizer's runtime makes calls of its own, which differ from run to run")
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    newmain_find_tool(NEWMAIN_STRACE NAMES strace)
    if(NEWMAIN_STRACE)
        set(subject_tracer strace)
        set(strace ${NEWMAIN_STRACE})
    else()
        get_property(subject_untraced GLOBAL PROPERTY newmain_tool_NEWMAIN_STRACE)
        set(subject_untraced "needs ${subject_untraced}")
    endif()
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CROSSCOMPILING_EMULATOR MATCHES "(^|/)qemu-[^/;]*(;|$)")
    set(subject_tracer qemu)
elseif(WIN32)
    set(subject_untraced "no tracer sees the calls of a Windows program under Wine")
elseif(EMSCRIPTEN OR CMAKE_SYSTEM_NAME STREQUAL "WASI")
    set(subject_untraced "no tracer sees the calls of a WebAssembly program under Node")
else()
    set(subject_untraced "no tracer sees the calls of a bare-metal program, which semihosting answers")
endif()
if(subject_tracer STREQUAL "none")
    add_feature_info("the system calls of every start (program.*, watchers.*)" OFF "${subject_untraced}")
endif()
