# Cross-builds for little-endian 64-bit POWER Linux with Debian's cross compiler.
set(target_triplet powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(debian_release bookworm)
set(qemu_machine ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
