# Run by CPack on the packages it has made: writes beside them downloads.txt, the names of every package
# that the build's configuration promises, of each of its generators, one a line, so that whoever
# gathers them can hold what the folder holds to that.
cmake_policy(VERSION 3.25)
include(${CPACK_NEWMAIN_SOURCE_DIR}/cmake/package_kinds.cmake)
set(CPACK_GENERATOR ${CPACK_NEWMAIN_GENERATORS})
newmain_expected_packages(downloads)
list(JOIN downloads "\n" downloads)
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/downloads.txt "${downloads}\n")
