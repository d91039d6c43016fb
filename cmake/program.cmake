# How newmain's program is built: its resources on Windows, and what it promises however it is built.
# Included from the top-level CMakeLists.txt once the target exists.

if(WIN32)
    # The program's resources: its manifest, and its version, whose numbers Windows wants as four words
    # (missing ones are 0).
    enable_language(RC)
    set(version_numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
        ${PROJECT_VERSION_TWEAK} 0 0 0)
    list(SUBLIST version_numbers 0 4 version_numbers)
    list(JOIN version_numbers "," version_numbers)
    configure_file(app/newmain.rc.in newmain.rc @ONLY)
    configure_file(app/newmain.exe.manifest newmain.exe.manifest COPYONLY)
    get_filename_component(rc_compiler_name "${CMAKE_RC_COMPILER}" NAME)
    if(rc_compiler_name MATCHES "windres")
        # windres hands paths on to its preprocessor through a shell, or split at spaces, so a space, a
        # quote or a $ in a folder's name would break it: it is run where its files are, and given
        # their names alone.
        add_custom_command(OUTPUT newmain.res
            COMMAND ${CMAKE_RC_COMPILER} -O coff -i newmain.rc -o newmain.res
            DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/newmain.rc ${CMAKE_CURRENT_BINARY_DIR}/newmain.exe.manifest
            WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
            COMMENT "Compiling newmain's resources" VERBATIM)
        target_sources(newmain PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/newmain.res)
        set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/newmain.res PROPERTIES EXTERNAL_OBJECT ON)
    else()
        target_sources(newmain PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/newmain.rc)
    endif()
    # A $ in a folder's name must reach the compiler intact, but CMake escapes it for make even in the
    # response file of include folders, which make never reads: the folders go on the command line.
    set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)
endif()

# Nothing calls f, yet the program is to carry it. Telling the linker that f is referenced keeps it
# through link-time optimisation and the removal of unused sections. The linker knows f by its name in
# the C++ ABI of the target: Microsoft's, or the Itanium one that every other compiler here follows,
# where 32-bit Windows and Apple put an underscore before every symbol (NEWMAIN_SYMBOL_PREFIX). The
# tests compare these names with the ones the compilers give f (greeting.link_name).
set(NEWMAIN_F_MICROSOFT_NAME "?f@@YAHXZ")
set(NEWMAIN_F_ITANIUM_NAME _Z1fv)
set(NEWMAIN_SYMBOL_PREFIX "")
if(APPLE OR (WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4))
    set(NEWMAIN_SYMBOL_PREFIX _)
endif()
# Where the linker has it (GNU ld and lld), --require-defined says so, and fails the link if f is
# missing; lld for MinGW keeps a symbol that -u names only if nothing else would drop it.
include(CheckLinkerFlag)
if(MSVC)
    set(NEWMAIN_F_LINK_NAME ${NEWMAIN_F_MICROSOFT_NAME})
    target_link_options(newmain PRIVATE "/INCLUDE:${NEWMAIN_F_LINK_NAME}")
else()
    set(NEWMAIN_F_LINK_NAME ${NEWMAIN_SYMBOL_PREFIX}${NEWMAIN_F_ITANIUM_NAME})
    check_linker_flag(CXX "LINKER:--require-defined=${NEWMAIN_SYMBOL_PREFIX}main" NEWMAIN_LINKER_HAS_REQUIRE_DEFINED)
    if(NEWMAIN_LINKER_HAS_REQUIRE_DEFINED)
        target_link_options(newmain PRIVATE LINKER:--require-defined=${NEWMAIN_F_LINK_NAME})
    else()
        target_link_options(newmain PRIVATE LINKER:-u,${NEWMAIN_F_LINK_NAME})
    endif()
endif()

# On WebAssembly the linker drops f however it is told to keep it (-u is not enough), and Emscripten's
# optimiser drops whatever no export or table reaches, so there a pointer to f is linked in as well.
if(EMSCRIPTEN OR CMAKE_SYSTEM_NAME STREQUAL "WASI")
    target_sources(newmain PRIVATE ${PROJECT_SOURCE_DIR}/app/keep_f.cpp)
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    # Optimising at link time, clang runs binaryen's wasm-opt over the module if one is installed, so
    # that the module's bytes would depend on what else the machine has: the link is not optimised.
    target_link_options(newmain PRIVATE -O0)
elseif(EMSCRIPTEN)
    # One file that Node runs as it is (a module apart from its JavaScript is fetched from a path, which
    # Node cannot), whose standard streams are the machine's own descriptors, so that a refused write is
    # reported (through Node's console it would not be), which ends with main's status, and which keeps
    # its functions' names, so that f can be found in it.
    target_link_options(newmain PRIVATE -sSINGLE_FILE=1 -sNODERAWFS=1 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=1
        --profiling-funcs)
endif()

# Hardening that costs the program nothing: its code loads at a random address, its data cannot be
# run, and what the dynamic loader fills in is resolved at start and then made read-only. A bare-metal
# program has no loader and no operating system to ask it of.
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND NOT CMAKE_SYSTEM_NAME STREQUAL "Generic")
    if(NOT NEWMAIN_STATIC)
        include(CheckPIESupported)
        check_pie_supported(LANGUAGES CXX)
        set_target_properties(newmain PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    check_linker_flag(CXX "LINKER:-z,relro,-z,now" NEWMAIN_LINKER_HAS_BIND_NOW)
    if(NEWMAIN_LINKER_HAS_BIND_NOW)
        target_link_options(newmain PRIVATE LINKER:-z,relro,-z,now)
    endif()
    # The compilers mark code as needing no executable stack, but those for 64-bit PowerPC's ELFv1 and
    # for PA-RISC leave it unsaid, and the linker then marks no stack or an executable one.
    check_linker_flag(CXX "LINKER:-z,noexecstack" NEWMAIN_LINKER_HAS_NOEXECSTACK)
    if(NEWMAIN_LINKER_HAS_NOEXECSTACK)
        target_link_options(newmain PRIVATE LINKER:-z,noexecstack)
    endif()
elseif(MINGW)
    # Also marked as safe to run on a terminal server as it is, so that Windows applies no shims there.
    target_link_options(newmain PRIVATE LINKER:--dynamicbase,--nxcompat,--tsaware)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        target_link_options(newmain PRIVATE LINKER:--high-entropy-va)
    endif()
endif()

# The program throws and catches nothing, so it needs no unwinder: with exception tables, ARM's
# personality routines would make every start load the compiler's support library.
target_compile_options(newmain PRIVATE $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang,AppleClang>:-fno-exceptions>)

# The program uses nothing of the C++ runtime library, so it should not be loaded at every start;
# some toolchains link it whether it is used or not unless told otherwise.
check_linker_flag(CXX "LINKER:--as-needed" NEWMAIN_LINKER_HAS_AS_NEEDED)
if(NEWMAIN_LINKER_HAS_AS_NEEDED)
    target_link_options(newmain PRIVATE LINKER:--as-needed)
endif()
# NEWMAIN_STATIC links everything into the program. A Windows program always takes the compiler's
# runtime in, so that it runs on a bare system: it imports only what Windows itself provides.
if(NEWMAIN_STATIC OR MINGW)
    target_link_options(newmain PRIVATE -static)
endif()
# The same sources should give the same program, but by default this linker stamps the build's time into it.
if(MINGW)
    target_link_options(newmain PRIVATE LINKER:--no-insert-timestamp)
endif()
