# Cross-builds for Alpha Linux with Debian's cross compiler.
set(target_triplet alpha-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR alpha)
set(qemu_machine alpha)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
