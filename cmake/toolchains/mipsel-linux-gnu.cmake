# Cross-builds for little-endian 32-bit MIPS Linux with Debian's cross compiler.
set(target_triplet mipsel-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(debian_release bookworm)
set(qemu_machine mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
