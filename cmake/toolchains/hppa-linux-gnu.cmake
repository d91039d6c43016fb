# Cross-builds for PA-RISC Linux, whose stack grows upwards, with Debian's cross compiler.
set(target_triplet hppa-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR parisc)
set(qemu_machine hppa)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
