# Cross-builds for 32-bit x86 Linux with Debian's cross compiler.
set(linux_triple i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
