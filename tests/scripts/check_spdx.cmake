# Has an SPDX validator check every package's SPDX document in the folder PACKAGES, which it must
# accept. With BROKEN, as a known-bad twin, it checks two broken documents made from the first in
# SCRATCH instead, which it must reject: a file without its SHA-1, and a relationship to an element that
# the document lacks.
#   cmake -D PYSPDXTOOLS=pyspdxtools -D PACKAGES=dir -D SCRATCH=dir [-D BROKEN=ON] -P check_spdx.cmake

cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)

file(GLOB documents ${PACKAGES}/*.spdx.json)
if(NOT documents)
    message(FATAL_ERROR "No SPDX document in ${PACKAGES}")
endif()
if(BROKEN)
    list(GET documents 0 document)
    file(READ ${document} valid)
    string(JSON without_sha1 REMOVE "${valid}" files 0 checksums 0)
    string(JSON relationships LENGTH "${valid}" relationships)
    string(JSON dangling SET "${valid}" relationships ${relationships}
        [[{"spdxElementId": "SPDXRef-Package", "relationshipType": "CONTAINS", "relatedSpdxElement": "SPDXRef-Nowhere"}]])
    file(REMOVE_RECURSE ${SCRATCH})
    set(documents "")
    foreach(fault without_sha1 dangling)
        file(WRITE ${SCRATCH}/${fault}.spdx.json "${${fault}}")
        list(APPEND documents ${SCRATCH}/${fault}.spdx.json)
    endforeach()
endif()
foreach(document IN LISTS documents)
    execute_process(COMMAND ${PYSPDXTOOLS} --infile ${document} OUTPUT_VARIABLE report ERROR_VARIABLE report
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(SEND_ERROR "pyspdxtools rejects ${document} (status ${status}):\n${report}")
    endif()
endforeach()
