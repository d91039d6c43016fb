# Run by CPack on the packages it has made: makes each one again from its own files, owned by root,
# with the modes that a umask of 022 gives and the release's time alone, so that who builds it, and
# when, does not count (package_kinds.cmake says how, kind by kind).
cmake_policy(VERSION 3.25)
include(${CPACK_NEWMAIN_SOURCE_DIR}/cmake/package_kinds.cmake)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    newmain_remake_package("${package}" $ENV{SOURCE_DATE_EPOCH})
endforeach()
