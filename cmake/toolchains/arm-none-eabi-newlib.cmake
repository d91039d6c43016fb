# Builds for bare-metal 32-bit ARM on newlib with Debian's arm-none-eabi gcc: ARMv7-A code in Thumb
# state, on newlib's ARMv7-A libraries (with the default ARMv4T ones, the probe's atomic variables
# need a memory barrier routine, __sync_synchronize, that no library provides). The C library
# reaches the host through semihosting (rdimon), which QEMU's user-mode emulator answers, so the
# programs run under it.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(newlib_compiler_options -march=armv7-a -mthumb --specs=rdimon.specs)
set(CMAKE_C_COMPILER arm-none-eabi-gcc ${newlib_compiler_options})
set(CMAKE_CXX_COMPILER arm-none-eabi-g++ ${newlib_compiler_options})

set(CMAKE_FIND_ROOT_PATH /usr/lib/arm-none-eabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-arm-static
    CACHE STRING "The command that runs the target's programs on this machine")
