# Cross-builds for Motorola 68000 Linux with Debian's cross compiler.
set(target_triplet m68k-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR m68k)
set(qemu_machine m68k)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
