# newmain's CMake package: the target newmain::greeting, whose include folder holds file.h.
include("${CMAKE_CURRENT_LIST_DIR}/newmain-targets.cmake")
