# Cross-builds for SuperH SH-4 Linux with Debian's cross compiler.
set(target_triplet sh4-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR sh4)
set(qemu_machine sh4)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
