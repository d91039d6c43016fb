# valgrind's memcheck over the program and f.

# Memory errors and leaks in the program or in f, as valgrind's memcheck sees them. Not in a build
# that carries a sanitizer's runtime, which cannot run under valgrind, nor in a static one: there
# memcheck cannot replace the C library's allocator and reports errors in its start-up code, which
# say nothing of the program's.
if(NOT NEWMAIN_SANITIZED AND NOT NEWMAIN_STATIC AND NOT CMAKE_CROSSCOMPILING)
    find_program(NEWMAIN_VALGRIND valgrind)
    if(NOT NEWMAIN_VALGRIND)
        set(valgrind_missing "valgrind (Debian package valgrind)")
    endif()
    set(memcheck ${NEWMAIN_VALGRIND} --tool=memcheck --error-exitcode=1 --leak-check=full --quiet)
    newmain_add_tool_test(NAME program.memcheck MISSING ${valgrind_missing}
        COMMAND ${memcheck} $<TARGET_FILE:newmain> --help missing.txt)
    newmain_add_tool_test(NAME greeting.memcheck MISSING ${valgrind_missing}
        COMMAND ${memcheck} $<TARGET_FILE:newmain_greeting_probe> --threads 2 3)
endif()
