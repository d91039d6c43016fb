# Has a validator check every package's documents of one format in the folder PACKAGES, which it must
# accept: SPDX's with pyspdxtools, or CycloneDX's with cyclonedx-python-lib's strict validator
# (validate_cyclonedx.py). With BROKEN, as a known-bad twin, it checks two broken documents made from
# the first in SCRATCH instead, which it must refuse, each named in what it says:
# - SPDX: a file without its SHA-1, and a relationship to an element that the document lacks;
# - CycloneDX: a file's hash under SPDX's name for its algorithm, and the package's file name as a
#   member of the component, where CycloneDX has none.
#   cmake -D FORMAT=spdx|cyclonedx -D VALIDATOR=program -D PACKAGES=dir -D SCRATCH=dir [-D BROKEN=ON]
#         -P check_documents.cmake
# VALIDATOR: pyspdxtools for SPDX; for CycloneDX a python3 that has cyclonedx-python-lib, with its JSON
#   validation.

cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)
set(extension_of_spdx spdx.json)
set(extension_of_cyclonedx cdx.json)
set(extension ${extension_of_${FORMAT}})

file(GLOB documents ${PACKAGES}/*.${extension})
if(NOT documents)
    message(FATAL_ERROR "No ${FORMAT} document in ${PACKAGES}")
endif()
if(BROKEN)
    list(GET documents 0 document)
    file(READ ${document} valid)
    if(FORMAT STREQUAL "spdx")
        set(faults without_sha1 dangling)
        string(JSON without_sha1 REMOVE "${valid}" files 0 checksums 0)
        string(JSON relationships LENGTH "${valid}" relationships)
        string(JSON dangling SET "${valid}" relationships ${relationships}
            [[{"spdxElementId": "SPDXRef-Package", "relationshipType": "CONTAINS", "relatedSpdxElement": "SPDXRef-Nowhere"}]])
    else()
        set(faults spdx_algorithm unknown_member)
        string(JSON spdx_algorithm SET "${valid}" components 0 hashes 0 alg [["SHA1"]])
        string(JSON file_name GET "${valid}" metadata component properties 0 value)
        string(JSON unknown_member SET "${valid}" metadata component packageFileName "\"${file_name}\"")
    endif()
    file(REMOVE_RECURSE ${SCRATCH})
    set(documents "")
    foreach(fault IN LISTS faults)
        file(WRITE ${SCRATCH}/${fault}.${extension} "${${fault}}")
        list(APPEND documents ${SCRATCH}/${fault}.${extension})
    endforeach()
endif()

# pyspdxtools reads one document at a time; the CycloneDX validator names each that it refuses.
if(FORMAT STREQUAL "spdx")
    foreach(document IN LISTS documents)
        execute_process(COMMAND ${VALIDATOR} --infile ${document} OUTPUT_VARIABLE report ERROR_VARIABLE report
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(SEND_ERROR "pyspdxtools refuses ${document} (status ${status}):\n${report}")
        endif()
    endforeach()
else()
    execute_process(COMMAND ${VALIDATOR} ${CMAKE_CURRENT_LIST_DIR}/validate_cyclonedx.py ${documents}
        OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(SEND_ERROR "The CycloneDX validator refuses documents (status ${status}):\n${report}")
    endif()
endif()
