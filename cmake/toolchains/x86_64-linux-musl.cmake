# Builds for x86-64 Linux against musl (Debian's musl-dev) with the build machine's g++. The programs
# run on this machine as they are, but the C library differs, so CMake treats it as a cross build.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(target_triplet x86_64-linux-musl)

# musl's settings file replaces the C library's headers, so libstdc++'s folders, which g++ would
# otherwise search after the C library's, are named first: they are this g++'s own, as it lists them.
execute_process(COMMAND g++ -xc++ -E -v /dev/null
    OUTPUT_QUIET ERROR_VARIABLE search_list COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\n [^\n]*/c\\+\\+/[^\n]*" libstdcxx_folders "${search_list}")
list(TRANSFORM libstdcxx_folders REPLACE "^\n " "-isystem;")

set(CMAKE_CXX_COMPILER g++ -specs=${CMAKE_CURRENT_LIST_DIR}/x86_64-linux-musl.specs ${libstdcxx_folders})

# Run the build machine's tools, but look for libraries, headers and packages under musl's folder
# alone, never among this machine's glibc ones.
set(CMAKE_FIND_ROOT_PATH /usr/lib/x86_64-linux-musl)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
