# Checks that the driver was built from its sources as they are now: the digest that it was built with
# (newmain_driver --made-from) is that of its folder's files (driver/digest.cmake). With EDITED, as a
# known-bad twin, the digest is taken of the sources with a line added to main.cpp, as after an edit
# that no build followed, which the check must fail.
#   cmake -D DRIVER=newmain_driver -D FOLDER=tests/driver -D SCRATCH=dir [-D EDITED=ON] -P check_driver_sources.cmake

cmake_policy(VERSION 3.25)
include(${FOLDER}/digest.cmake)

set(sources ${FOLDER})
if(EDITED)
    file(REMOVE_RECURSE ${SCRATCH})
    file(COPY ${FOLDER}/ DESTINATION ${SCRATCH})
    file(APPEND ${SCRATCH}/main.cpp "// An edit that no build followed.\n")
    set(sources ${SCRATCH})
endif()
newmain_driver_digest(digest ${sources})
execute_process(COMMAND ${DRIVER} --made-from OUTPUT_VARIABLE made_from OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
if(NOT made_from STREQUAL digest)
    message(FATAL_ERROR "${DRIVER} was made from other sources than those in ${sources} (its digest is "
        "${made_from}, theirs ${digest}): build the lane again, which builds its driver again")
endif()
