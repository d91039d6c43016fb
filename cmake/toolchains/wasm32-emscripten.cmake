# Builds WebAssembly programs with Emscripten (Debian's), through its own CMake settings. Each program
# is one JavaScript file, the module within it, which Node runs (program.cmake says how it is linked);
# Node's warnings of experimental features would land on the programs' standard error.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-warnings
    CACHE STRING "The command that runs the target's programs on this machine")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# Platform/Emscripten-Clang-CXX.cmake here: what this Emscripten needs of CMake's settings for clang.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
# Its objects are LLVM bitcode, which binutils cannot read: the tools of the LLVM it is built on (14).
set(CMAKE_NM llvm-nm-14)
set(CMAKE_OBJDUMP llvm-objdump-14)
# Emscripten's JavaScript optimiser, run at every link, needs Node's acorn module, which Node 20 finds
# in Debian's folder for Node modules only when told.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
