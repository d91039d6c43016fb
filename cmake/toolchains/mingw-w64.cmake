# Shared part of the mingw-w64 toolchain files: set target_triplet, wine_command (how this machine runs
# the target's programs) and any options that the compilers always need in mingw_compiler_options
# before including this.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${target_triplet}-gcc ${mingw_compiler_options})
set(CMAKE_CXX_COMPILER ${target_triplet}-g++ ${mingw_compiler_options})
set(CMAKE_RC_COMPILER ${target_triplet}-windres)

# Run the build machine's tools, but take libraries, headers and packages only from the target's tree.
set(CMAKE_FIND_ROOT_PATH /usr/${target_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_command}
    CACHE STRING "The command that runs the target's programs on this machine")
