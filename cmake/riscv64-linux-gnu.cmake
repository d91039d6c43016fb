# Cross-builds for 64-bit RISC-V Linux with Debian's cross compiler.
set(linux_triple riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(qemu_machine riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
