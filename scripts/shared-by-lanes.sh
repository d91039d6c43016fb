# What the lanes of this machine share, where each would make its own, and which their presets pass
# on (the shared-driver and shared-wine-prefix mix-ins): the behaviour tests' driver, built here once
# in build/driver, as a cross build would build its own (NEWMAIN_DRIVER); and a Wine prefix,
# build/wine-prefix, which the first Windows lane whose tests need it makes, and which the others copy
# (NEWMAIN_WINE_PREFIX). tests/CMakeLists.txt and tests/emulator.cmake say why they may. Sourced, not
# run, from the project's root.
#   share_with_lanes
share_with_lanes() {
    rm -rf build/wine-prefix build/wine-prefix.making-* build/wine-prefix.lock
    export NEWMAIN_WINE_PREFIX=$PWD/build/wine-prefix
    cmake -S tests/driver -B build/driver -G "Unix Makefiles" && cmake --build build/driver &&
        export NEWMAIN_DRIVER=$PWD/build/driver/newmain_driver
}
