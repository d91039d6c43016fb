# Cross-builds for 32-bit Windows (PE32, i386) with mingw-w64; the programs run under 32-bit Wine.
set(target_triplet i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(wine_command /usr/lib/wine/wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
