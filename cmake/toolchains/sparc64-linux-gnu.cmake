# Cross-builds for 64-bit SPARC Linux with Debian's cross compiler.
set(target_triplet sparc64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR sparc64)
set(qemu_machine sparc64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
