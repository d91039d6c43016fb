# Cross-builds for 64-bit Windows (PE32+, x86-64) with mingw-w64; the programs run under Wine.
set(target_triplet x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
# Wine is started through env with a setting before it, as a packager may start it, so that every run
# proves that an emulator given as a command of several words works: the setting keeps Wine's own
# messages off the programs' standard error, but for its errors, which a start that failed would show.
# It starts without address randomization: 64-bit Wine maps the page that Windows keeps at 0x7ffe0000
# before the program loads, and without a preloader (Debian's Wine has none) the kernel may already have
# put Wine's own heap there, anywhere in the gigabyte above its loader at 0x7d000000, so that about one
# start in a few thousand ended with status 1 and "failed to map the shared user data". 32-bit Wine's
# heap lies within 32 MiB of its loader, short of that page.
set(wine_command /usr/bin/setarch --addr-no-randomize /usr/bin/env WINEDEBUG=-all,err+all /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
