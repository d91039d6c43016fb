# Shared part of the toolchain files for Debian's Linux cross compilers: set target_triplet (the
# compilers' GNU name for the machine, which the tarball takes), CMAKE_SYSTEM_PROCESSOR, qemu_machine
# (QEMU's name for it) and, for a machine that a Debian release supports, debian_release (the release,
# whose C library the Debian package depends on) before including this.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${target_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${target_triplet}-g++)

# Run the build machine's tools, but take libraries, headers and packages only from the target's tree,
# which is also where the emulator finds the target's dynamic loader and C library.
set(CMAKE_FIND_ROOT_PATH /usr/${target_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs run here under QEMU's user-mode emulator (qemu-user-static), with any options the
# target's file adds in qemu_options.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-${qemu_machine}-static -L /usr/${target_triplet} ${qemu_options}
    CACHE STRING "The command that runs the target's programs on this machine")
