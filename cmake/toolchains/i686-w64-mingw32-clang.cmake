# Cross-builds for 32-bit Windows (PE32, i386) with Debian's clang and lld against mingw-w64's headers
# and libraries, as Windows' LLVM toolchain for mingw-w64 builds; the programs run under 32-bit Wine.
set(target_triplet i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)

# clang finds mingw-w64's tree when it is its root, but not gcc's own libraries and C++ headers for the
# target, in a folder named for gcc's version and thread model: those of the win32 model, which the
# gcc lanes use. Linking with lld matters to the link alone, as the library folder does: compiling is
# not to warn of them.
file(GLOB mingw_gcc_folder LIST_DIRECTORIES true /usr/lib/gcc/${target_triplet}/*-win32)
set(mingw_c_compiler clang)
set(mingw_cxx_compiler clang++)
set(mingw_compiler_options --target=${target_triplet} --sysroot=/usr/${target_triplet} -L${mingw_gcc_folder}
    -fuse-ld=lld -Wno-unused-command-line-argument)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${mingw_gcc_folder}/include/c++
    ${mingw_gcc_folder}/include/c++/${target_triplet} ${mingw_gcc_folder}/include/c++/backward)
# LLVM 14 has no windres of its own: the resources are compiled by mingw-w64's, and the programs read,
# as the tests read them, with mingw-w64's binutils.
set(CMAKE_NM ${target_triplet}-nm)
set(CMAKE_OBJDUMP ${target_triplet}-objdump)
set(CMAKE_STRIP ${target_triplet}-strip)
set(wine_command /usr/lib/wine/wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
