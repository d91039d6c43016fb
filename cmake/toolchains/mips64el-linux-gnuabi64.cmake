# Cross-builds for little-endian 64-bit MIPS Linux (n64 ABI) with Debian's cross compiler.
set(target_triplet mips64el-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64el)
set(debian_release bookworm)
set(qemu_machine mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
