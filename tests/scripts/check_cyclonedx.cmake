# Has a CycloneDX validator (validate_cyclonedx.py) check every package's CycloneDX document in the
# folder PACKAGES, which it must accept. With BROKEN, as a known-bad twin, it checks two broken
# documents made from the first in SCRATCH instead, which it must refuse: a file's hash under SPDX's name
# for its algorithm, and the package's file name as a member of the component, where CycloneDX has none.
#   cmake -D PYTHON=python3 -D PACKAGES=dir -D SCRATCH=dir [-D BROKEN=ON] -P check_cyclonedx.cmake
# PYTHON: a python3 that has cyclonedx-python-lib, with its JSON validation.

cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)

file(GLOB documents ${PACKAGES}/*.cdx.json)
if(NOT documents)
    message(FATAL_ERROR "No CycloneDX document in ${PACKAGES}")
endif()
if(BROKEN)
    list(GET documents 0 document)
    file(READ ${document} valid)
    string(JSON spdx_algorithm SET "${valid}" components 0 hashes 0 alg [["SHA1"]])
    string(JSON file_name GET "${valid}" metadata component properties 0 value)
    string(JSON unknown_member SET "${valid}" metadata component packageFileName "\"${file_name}\"")
    file(REMOVE_RECURSE ${SCRATCH})
    set(documents "")
    foreach(fault spdx_algorithm unknown_member)
        file(WRITE ${SCRATCH}/${fault}.cdx.json "${${fault}}")
        list(APPEND documents ${SCRATCH}/${fault}.cdx.json)
    endforeach()
endif()
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/validate_cyclonedx.py ${documents}
    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The CycloneDX validator refuses documents (status ${status}):\n${report}")
endif()
