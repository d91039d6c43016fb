# What CMake needs to know of WASI, which version 3.25 does not know itself: its programs are
# WebAssembly modules, linked statically.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
