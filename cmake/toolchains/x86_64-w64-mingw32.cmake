# Cross-builds for 64-bit Windows (PE32+, x86-64) with mingw-w64; the programs run under Wine.
set(target_triplet x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
# Wine is started through env with a setting before it, as a packager may start it, so that every run
# proves that an emulator given as a command of several words works: the setting keeps Wine's own
# messages off the programs' standard error, but for its errors, which a start that failed would show.
set(wine_command /usr/bin/env WINEDEBUG=-all,err+all /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
