# Shared part of the mingw-w64 toolchain files: set target_triplet, wine_command (how this machine runs
# the target's programs), any options that the compilers always need in mingw_compiler_options, and
# mingw_c_compiler and mingw_cxx_compiler where they are not mingw-w64's gcc, before including this.
set(CMAKE_SYSTEM_NAME Windows)

if(NOT DEFINED mingw_cxx_compiler)
    set(mingw_c_compiler ${target_triplet}-gcc)
    set(mingw_cxx_compiler ${target_triplet}-g++)
endif()
set(CMAKE_C_COMPILER ${mingw_c_compiler} ${mingw_compiler_options})
set(CMAKE_CXX_COMPILER ${mingw_cxx_compiler} ${mingw_compiler_options})
set(CMAKE_RC_COMPILER ${target_triplet}-windres)

# Run the build machine's tools, but take libraries, headers and packages only from the target's tree.
set(CMAKE_FIND_ROOT_PATH /usr/${target_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_command}
    CACHE STRING "The command that runs the target's programs on this machine")
