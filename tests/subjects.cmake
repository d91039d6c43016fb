# The programs that the checks start beside newmain, built from subjects/ as newmain is, so that they run
# on the same runtime: the probe that calls f, and again with a known-bad f; the known-bad subject,
# which leaves the trace that its argument names; the empty program; the start report; and on Windows a
# console parent.

# Calls f as a check asks; it includes nothing of the project but the greeting header. It calls f from
# many threads where the runtime has threads.
function(add_probe target)
    add_executable(${target} subjects/greeting_probe.cpp)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:newmain,COMPILE_OPTIONS>)
    target_link_options(${target} PRIVATE $<TARGET_PROPERTY:newmain,LINK_OPTIONS>)
    if(threads)
        target_link_libraries(${target} PRIVATE Threads::Threads)
        target_compile_definitions(${target} PRIVATE NEWMAIN_PROBE_THREADS)
    endif()
endfunction()
add_probe(newmain_greeting_probe)
target_link_libraries(newmain_greeting_probe PRIVATE newmain::greeting)
# The probe again, with a known-bad f in place of the header's (subjects/known_bad_greeting), which
# writes nothing and returns 2: the probe must tell that apart from 0 and 1.
add_probe(newmain_probe_of_known_bad_f)
target_include_directories(newmain_probe_of_known_bad_f PRIVATE subjects/known_bad_greeting)

# Linked as newmain is but for keeping f: the known-bad subject, which leaves the one trace that its
# argument names, so that each watcher and check can be shown to see it; the empty program, whose start
# is what any start costs (the system calls that it makes, where a tracer can log them, and the
# processor time that it takes), and whose main is what newmain's must be made of; and the start report,
# which says what a start gave it, so that each rare start can be shown to be made as it is named.
set(link_options_but_keeping_f
    "$<FILTER:$<TARGET_PROPERTY:newmain,LINK_OPTIONS>,EXCLUDE,^(LINKER:-u$<COMMA>|LINKER:--require-defined=|/INCLUDE:)>")
foreach(subject known_bad empty_program start_report)
    add_executable(newmain_${subject} subjects/${subject}.cpp)
    target_compile_options(newmain_${subject} PRIVATE $<TARGET_PROPERTY:newmain,COMPILE_OPTIONS>)
    target_link_options(newmain_${subject} PRIVATE "${link_options_but_keeping_f}")
    get_target_property(position_independent newmain POSITION_INDEPENDENT_CODE)
    set_target_properties(newmain_${subject} PROPERTIES POSITION_INDEPENDENT_CODE ${position_independent})
endforeach()
# The known-bad subject lacks the one property of the hardening that this_build.cmake names.
if(known_bad_lacks STREQUAL "nx_stack")
    target_link_options(newmain_known_bad PRIVATE LINKER:-z,execstack)
elseif(known_bad_lacks STREQUAL "relro")
    target_link_options(newmain_known_bad PRIVATE LINKER:-z,norelro)
elseif(known_bad_lacks STREQUAL "nx_compat")
    target_link_options(newmain_known_bad PRIVATE LINKER:--disable-nxcompat)
endif()
# Emscripten gives a program a fixed 16 MiB of memory unless it may grow: the known-bad subject touches
# more.
if(EMSCRIPTEN)
    target_link_options(newmain_known_bad PRIVATE -sALLOW_MEMORY_GROWTH=1)
endif()

# Windows starts the program under test from a console of its own, as a Windows shell would, and
# reports what the program changed there; and a program for Windows' desktop, not its console, is the
# known-bad subject of the check of the program's subsystem.
if(WIN32)
    add_executable(newmain_desktop_program WIN32 subjects/empty_program.cpp)
    target_link_options(newmain_desktop_program PRIVATE "${link_options_but_keeping_f}")
    add_executable(newmain_console_parent subjects/console_parent.cpp)
    target_link_libraries(newmain_console_parent PRIVATE shell32)
    target_link_options(newmain_console_parent PRIVATE "${link_options_but_keeping_f}")
endif()
