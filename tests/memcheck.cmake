# valgrind's memcheck over the program and f: no memory error, no leak; and over a leak, which it must
# report. Not in a build that carries a
# sanitizer's runtime, which cannot run under valgrind, nor in a static one, where memcheck cannot
# replace the C library's allocator and reports errors in its start-up code that say nothing of ours.
if(NOT NEWMAIN_SANITIZED AND NOT NEWMAIN_STATIC AND NOT CMAKE_CROSSCOMPILING)
    newmain_find_tool(NEWMAIN_VALGRIND NAMES valgrind)
    # valgrind runs the program in its own process, which would leave ctest the program's parent: a
    # start that signalled its parent would end the whole test run, which cmake --workflow 3.25 then
    # reports as passed. cmake -E env stands between them, so such a start fails its own test.
    set(memcheck ${CMAKE_COMMAND} -E env ${NEWMAIN_VALGRIND} --tool=memcheck --error-exitcode=1 --leak-check=full --quiet)
    newmain_add_tool_test(NAME program.memcheck NEEDS NEWMAIN_VALGRIND
        COMMAND ${memcheck} $<TARGET_FILE:newmain> --help missing.txt)
    newmain_add_tool_test(NAME greeting.memcheck NEEDS NEWMAIN_VALGRIND
        COMMAND ${memcheck} $<TARGET_FILE:newmain_greeting_probe> --threads 2 3)
    # The known-bad subject leaks a block, which memcheck must report, failing.
    newmain_expect_failure(memcheck_of_leak "^exit status 1: .*definitely lost" ${memcheck} $<TARGET_FILE:newmain_known_bad> leaks)
    newmain_add_tool_test(NAME program.memcheck.known_bad NEEDS NEWMAIN_VALGRIND COMMAND ${memcheck_of_leak})
endif()
