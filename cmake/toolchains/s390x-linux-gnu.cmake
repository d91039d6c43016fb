# Cross-builds for 64-bit IBM Z Linux, a big-endian machine, with Debian's cross compiler.
set(target_triplet s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(debian_release bookworm)
set(qemu_machine s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
