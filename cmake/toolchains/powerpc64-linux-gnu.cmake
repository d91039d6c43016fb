# Cross-builds for big-endian 64-bit POWER Linux (ELFv1 ABI) with Debian's cross compiler.
set(target_triplet powerpc64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64)
set(qemu_machine ppc64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
