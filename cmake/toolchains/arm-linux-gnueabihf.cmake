# Cross-builds for 32-bit ARM Linux (ARMv7, hard-float ABI) with Debian's cross compiler.
set(target_triplet arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(debian_release bookworm)
set(qemu_machine arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
