# Has a CycloneDX validator (validate_cyclonedx.py) check every package's CycloneDX document in the
# folder PACKAGES, which it must accept, and two broken ones made from the first in SCRATCH, which it
# must refuse: a file's hash under SPDX's name for its algorithm, and the package's file name as a member
# of the component, where CycloneDX has none.
#   cmake -D PYTHON=python3 -D PACKAGES=dir -D SCRATCH=dir -P check_cyclonedx.cmake
# PYTHON: a python3 that has cyclonedx-python-lib, with its JSON validation.

cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)
set(validate ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/validate_cyclonedx.py)

file(GLOB documents ${PACKAGES}/*.cdx.json)
if(NOT documents)
    message(FATAL_ERROR "No CycloneDX document in ${PACKAGES}")
endif()
execute_process(COMMAND ${validate} ${documents} OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(SEND_ERROR "The CycloneDX validator refuses documents in ${PACKAGES} (status ${status}):\n${report}")
endif()

list(GET documents 0 document)
file(READ ${document} valid)
string(JSON spdx_algorithm SET "${valid}" components 0 hashes 0 alg [["SHA1"]])
string(JSON file_name GET "${valid}" metadata component properties 0 value)
string(JSON unknown_member SET "${valid}" metadata component packageFileName "\"${file_name}\"")
file(REMOVE_RECURSE ${SCRATCH})
foreach(fault spdx_algorithm unknown_member)
    file(WRITE ${SCRATCH}/${fault}.cdx.json "${${fault}}")
    execute_process(COMMAND ${validate} ${SCRATCH}/${fault}.cdx.json OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE status)
    if(NOT status EQUAL 1)
        message(SEND_ERROR "The CycloneDX validator ends with '${status}' on ${SCRATCH}/${fault}.cdx.json, "
            "which it should refuse")
    endif()
endforeach()
