# What the tests exercise of the program's own code, app/ and include/, in a build instrumented for
# it (the coverage preset): coverage.report, run after every other test, fails unless every line and
# every branch of it ran, so that a branch that no test asked for shows; it leaves a page of each file,
# each line with its count, in coverage/index.html. Its known-bad twin holds the known-bad subject's code
# to the same gate, which it must fail, most of that code running in no start.
set(no_coverage "")
if(NOT NEWMAIN_COVERAGE)
    set(no_coverage "the program is not instrumented for coverage here (NEWMAIN_COVERAGE is off)")
endif()
newmain_find_tool(NEWMAIN_GCOVR NAMES gcovr)
set(report_folder ${CMAKE_CURRENT_BINARY_DIR}/coverage)
file(MAKE_DIRECTORY ${report_folder})
# gcov writes a report of each source file where gcovr runs it: told the build tree as its object
# directory, gcovr runs it there, beside the counts, and not in the project's root, which another lane's
# source package copies meanwhile.
set(gcovr ${NEWMAIN_GCOVR} --root ${PROJECT_SOURCE_DIR} --object-directory ${PROJECT_BINARY_DIR}
    --fail-under-line 100 --fail-under-branch 100 --print-summary)
get_property(every_test DIRECTORY PROPERTY TESTS)
newmain_check(coverage.report NEEDS NEWMAIN_GCOVR NOT_HERE "${no_coverage}"
    COMMAND ${gcovr} --filter ${PROJECT_SOURCE_DIR}/app/ --filter ${PROJECT_SOURCE_DIR}/include/
        --txt - --html-details=${report_folder}/index.html ${PROJECT_BINARY_DIR}
    KNOWN_BAD "failed minimum line coverage" --filter ${CMAKE_CURRENT_SOURCE_DIR}/subjects/known_bad.cpp
        --html-details=${report_folder}/known_bad.html)
# The two write their reports beside the same counts, so one runs at a time.
if(NEWMAIN_COVERAGE AND NEWMAIN_GCOVR)
    set_tests_properties(coverage.report coverage.report.known_bad PROPERTIES DEPENDS "${every_test}"
        RESOURCE_LOCK gcov)
endif()
