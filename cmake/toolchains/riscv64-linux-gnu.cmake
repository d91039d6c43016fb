# Cross-builds for 64-bit RISC-V Linux with Debian's cross compiler.
set(target_triplet riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(debian_release trixie)
set(qemu_machine riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
