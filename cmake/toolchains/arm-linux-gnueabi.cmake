# Cross-builds for 32-bit ARM Linux (ARMv5, soft-float ABI) with Debian's cross compiler.
set(target_triplet arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(debian_release bookworm)
set(qemu_machine arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
