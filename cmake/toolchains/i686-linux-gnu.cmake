# Cross-builds for 32-bit x86 Linux with Debian's cross compiler.
set(target_triplet i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(debian_release bookworm)
set(qemu_machine i386)
# Where the target's tree lacks a library, QEMU falls back to this machine's own folders, which hold
# the i386 C library that 32-bit Wine brings, and whose threads hang under the emulator: the programs
# look in the target's tree first.
set(qemu_options -E LD_LIBRARY_PATH=/usr/${target_triplet}/lib)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
