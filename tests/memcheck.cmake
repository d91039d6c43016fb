# valgrind's memcheck over the program and f.

# Memory errors and leaks in the program or in f, as valgrind's memcheck sees them. Not in a build
# that carries a sanitizer's runtime, which cannot run under valgrind, nor in a static one: there
# memcheck cannot replace the C library's allocator and reports errors in its start-up code, which
# say nothing of the program's.
find_program(NEWMAIN_VALGRIND valgrind)
if(NEWMAIN_VALGRIND AND NOT NEWMAIN_SANITIZED AND NOT NEWMAIN_STATIC AND NOT CMAKE_CROSSCOMPILING)
    set(memcheck ${NEWMAIN_VALGRIND} --tool=memcheck --error-exitcode=1 --leak-check=full --quiet)
    add_test(NAME program.memcheck COMMAND ${memcheck} $<TARGET_FILE:newmain> --help missing.txt)
    add_test(NAME greeting.memcheck COMMAND ${memcheck} $<TARGET_FILE:newmain_greeting_probe> --threads 2 3)
endif()
