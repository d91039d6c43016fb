# Shared part of the toolchain files for Debian's Linux cross compilers: set linux_triple and
# CMAKE_SYSTEM_PROCESSOR before including this.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${linux_triple}-gcc)
set(CMAKE_CXX_COMPILER ${linux_triple}-g++)

# Run the build machine's tools, but take libraries, headers and packages only from the target's tree,
# which is also where an emulator finds the target's dynamic loader and C library (qemu -L).
set(CMAKE_FIND_ROOT_PATH /usr/${linux_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
