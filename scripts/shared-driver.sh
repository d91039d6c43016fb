# Builds the behaviour tests' driver for this machine once, in build/driver, as a cross build would build
# its own, and exports NEWMAIN_DRIVER, which the lanes' presets pass on (the shared-driver mix-in), so
# that they share it (tests/CMakeLists.txt says why they may): sourced, not run, from the project's root.
#   share_driver
share_driver() {
    cmake -S tests/driver -B build/driver -G "Unix Makefiles" && cmake --build build/driver &&
        export NEWMAIN_DRIVER=$PWD/build/driver/newmain_driver
}
