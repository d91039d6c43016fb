# Cross-builds for big-endian 64-bit MIPS Linux (n64 ABI) with Debian's cross compiler.
set(target_triplet mips64-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(qemu_machine mips64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
