# Builds WebAssembly modules for WASI with clang, Debian's wasi-libc and its libc++ for wasm32. They
# run under Node's WASI (wasi-node.mjs). CMake 3.25 knows no WASI platform: Platform/WASI.cmake here
# tells it what it needs to.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(target_triplet wasm32-wasi)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

# Debian's clang would search the build machine's own /usr/include after wasi-libc's headers: only
# libc++'s, the compiler's own and wasi-libc's are searched, in that order.
# They matter to compiling alone, so the link is not to warn of them.
set(wasi_compiler_options -nostdlibinc -isystem /usr/include/wasm32-wasi/c++/v1 -idirafter /usr/include/wasm32-wasi
    -Wno-unused-command-line-argument)
set(CMAKE_C_COMPILER clang ${wasi_compiler_options})
set(CMAKE_CXX_COMPILER clang++ ${wasi_compiler_options})
set(CMAKE_C_COMPILER_TARGET ${target_triplet})
set(CMAKE_CXX_COMPILER_TARGET ${target_triplet})
# binutils reads no WebAssembly.
set(CMAKE_NM llvm-nm-14)
set(CMAKE_STRIP llvm-strip-14)
set(CMAKE_OBJDUMP llvm-objdump-14)
set(CMAKE_AR llvm-ar-14)
set(CMAKE_RANLIB llvm-ranlib-14)

set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-warnings ${CMAKE_CURRENT_LIST_DIR}/wasi-node.mjs
    CACHE STRING "The command that runs the target's programs on this machine")
