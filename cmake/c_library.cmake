# The C library that newmain is built on, and the compiler, as they name themselves in their macros,
# read once, from a probe compiled for the target, for the tests and the packages alike. Sets:
#   NEWMAIN_C_LIBRARY            glibc, musl, windows, newlib, wasi or emscripten; musl deliberately
#                                defines no macro of its own, so a Linux C library that is not glibc is
#                                taken for it
#   NEWMAIN_C_LIBRARY_VERSION    its version, where it gives one (glibc's, and mingw-w64's on Windows)
#   NEWMAIN_ON_UCRT              on Windows, whether it is the Universal C Runtime rather than msvcrt
#   NEWMAIN_COMPILER_VERSION     the compiler's own account of its version

# Compiled, not linked, so that it serves every target, and read back as a string in the object.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
try_compile(c_library_probed SOURCE_FROM_CONTENT c_library.cpp [[
#include <cstdio>
#define NEWMAIN_TEXT(words) NEWMAIN_TEXT_OF(words)
#define NEWMAIN_TEXT_OF(words) #words
extern const char newmain_c_library[];
const char newmain_c_library[] = "newmain C library: "
#if defined(_NEWLIB_VERSION)
    "newlib|" _NEWLIB_VERSION
#elif defined(__EMSCRIPTEN__)
    "emscripten|"
#elif defined(__wasi__)
    "wasi|"
#elif defined(_WIN32) && defined(_UCRT)
    "windows-ucrt|" __MINGW64_VERSION_STR
#elif defined(_WIN32)
    "windows|" __MINGW64_VERSION_STR
#elif defined(__GLIBC__)
    "glibc|" NEWMAIN_TEXT(__GLIBC__) "." NEWMAIN_TEXT(__GLIBC_MINOR__)
#elif defined(__linux__)
    "musl|"
#else
    "unknown|"
#endif
    ", compiler: "
#if defined(__VERSION__)
    __VERSION__
#endif
    ;
]] COPY_FILE ${PROJECT_BINARY_DIR}/c_library.a)
unset(CMAKE_TRY_COMPILE_TARGET_TYPE)
file(STRINGS ${PROJECT_BINARY_DIR}/c_library.a probed REGEX "newmain C library: ")
if(NOT probed MATCHES "newmain C library: ([a-z-]+)\\|([^,]*), compiler: (.*)$" OR CMAKE_MATCH_1 STREQUAL "unknown")
    message(FATAL_ERROR "newmain knows no C library of this target's: the probe said '${probed}'")
endif()
set(NEWMAIN_C_LIBRARY ${CMAKE_MATCH_1})
set(NEWMAIN_C_LIBRARY_VERSION "${CMAKE_MATCH_2}")
set(NEWMAIN_COMPILER_VERSION "${CMAKE_MATCH_3}")
set(NEWMAIN_ON_UCRT FALSE)
if(NEWMAIN_C_LIBRARY STREQUAL "windows-ucrt")
    set(NEWMAIN_C_LIBRARY windows)
    set(NEWMAIN_ON_UCRT TRUE)
endif()
