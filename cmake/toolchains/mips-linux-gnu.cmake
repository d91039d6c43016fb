# Cross-builds for big-endian 32-bit MIPS Linux with Debian's cross compiler.
set(target_triplet mips-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR mips)
set(qemu_machine mips)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
