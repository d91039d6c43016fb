# Cross-builds for big-endian 32-bit PowerPC Linux with Debian's cross compiler.
set(target_triplet powerpc-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR powerpc)
set(qemu_machine ppc)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
