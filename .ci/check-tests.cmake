# Checks a lane's test run from ctest's JUnit report (build/junit/PRESET.xml, which its test preset
# writes) against the tests that its test preset runs (ctest's own list): every one is in the report,
# none failed, and none was skipped but a test that registers itself skipped, saying why
# (tests/check.cmake labels it so). With EVERY_TOOL, as on a machine that scripts/setup-machine.sh has
# set up, no check may have gone without a tool (the label needs-tool). Reads labels, never words. With
# LABEL, of the run of the preset's tests that carry such a label, whose report JUNIT names.
#   cmake -D PRESET=dev [-D EVERY_TOOL=ON] [-D LABEL=regex -D JUNIT=file] -P .ci/check-tests.cmake
#   (from the project's root)

cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/registered_tests.cmake)

set(junit build/junit/${PRESET}.xml)
if(LABEL)
    set(junit ${JUNIT})
endif()
if(NOT EXISTS ${junit})
    message(FATAL_ERROR "No ${junit}: the tests of ${PRESET} did not run, or ran without its test preset")
endif()
file(READ ${junit} report)
# The report's tests and what became of each: run (and passed), fail, or notrun.
string(REGEX MATCHALL "<testcase name=\"[^\"]*\"[^>]*status=\"[a-z]*\"" cases "${report}")
set(reported "")
foreach(case IN LISTS cases)
    string(REGEX REPLACE "^<testcase name=\"([^\"]*)\".*status=\"([a-z]*)\"$" "\\1;\\2" case "${case}")
    list(GET case 0 name)
    list(GET case 1 status_of_${name})
    list(APPEND reported "${name}")
endforeach()

newmain_registered_tests(PRESET ${PRESET} LABEL "${LABEL}" OUT registered)
set(failures "")
list(LENGTH registered count)
if(count EQUAL 0)
    message(FATAL_ERROR "The test preset ${PRESET} runs no test")
endif()
set(skipped "")
foreach(name IN LISTS registered)
    set(labels "${registered_labels_${name}}")
    if(NOT name IN_LIST reported)
        list(APPEND failures "${name} is registered, but did not run")
    elseif(status_of_${name} STREQUAL "fail")
        list(APPEND failures "${name} failed")
    elseif(status_of_${name} STREQUAL "notrun" AND NOT "skipped" IN_LIST labels)
        list(APPEND failures "${name} did not run, and is no check that registers itself skipped")
    elseif(status_of_${name} STREQUAL "notrun")
        list(APPEND skipped "${name}")
        if(EVERY_TOOL AND "needs-tool" IN_LIST labels)
            list(APPEND failures "${name} went without a tool that the set-up installs")
        endif()
    elseif(NOT status_of_${name} STREQUAL "run")
        list(APPEND failures "${name} ended as '${status_of_${name}}'")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n  " failures)
    message(FATAL_ERROR "The tests of ${PRESET}:\n  ${failures}")
endif()
list(LENGTH skipped skipped_count)
message(STATUS "check-tests: all ${count} tests of ${PRESET} ran and passed, but the ${skipped_count} that register "
    "themselves skipped")
