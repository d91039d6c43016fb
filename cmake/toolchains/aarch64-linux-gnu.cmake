# Cross-builds for 64-bit ARM Linux with Debian's cross compiler.
set(target_triplet aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(debian_release bookworm)
set(qemu_machine aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
