# The programs that the tests start besides newmain, built from subjects/ and linked as newmain is,
# so that they run on the same runtime. Sets:
#   subjects                 the targets of the programs that the driver starts
#   subject_threads          whether the probe calls f from many threads here
#   known_bad_lacks          the hardening that the known-bad subject lacks, which the check must find

# Calls f as a test asks; it includes nothing of the project but the greeting header. It calls f from
# many threads where the runtime has threads: not WASI's C library nor bare-metal newlib, nor
# Emscripten's for a program built without its threads (which need a pool of Web Workers).
function(add_probe target)
    add_executable(${target} subjects/greeting_probe.cpp)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:newmain,COMPILE_OPTIONS>)
    target_link_options(${target} PRIVATE $<TARGET_PROPERTY:newmain,LINK_OPTIONS>)
    if(subject_threads)
        target_link_libraries(${target} PRIVATE Threads::Threads)
        target_compile_definitions(${target} PRIVATE NEWMAIN_PROBE_THREADS)
    endif()
endfunction()
if(NOT EMSCRIPTEN)
    find_package(Threads)
endif()
set(subject_threads ${Threads_FOUND})
if(NOT subject_threads)
    add_feature_info(greeting.ConcurrentCallsEachWriteAWholeLine OFF "the runtime has no threads")
endif()
add_probe(newmain_greeting_probe)
target_link_libraries(newmain_greeting_probe PRIVATE newmain::greeting)
# The probe again, with a known-bad f in place of the header's (subjects/known_bad_greeting), which
# writes its line and returns 2: the probe must tell that apart from 0 and 1.
add_probe(newmain_probe_of_known_bad_f)
target_include_directories(newmain_probe_of_known_bad_f PRIVATE subjects/known_bad_greeting)

# Linked as newmain is but for keeping f: the known-bad subject, which leaves the one trace that its
# argument names, so that each watcher and check can be shown to see it; the empty program, whose start
# is what any start costs: the system calls that it makes, where a tracer can log them, and the
# processor time that it takes; and the start report, which says what a start gave it, so that each
# rare start can be shown to be made as it is named.
set(subjects newmain_known_bad newmain_empty_program newmain_start_report)
set(link_options_but_keeping_f
    "$<FILTER:$<TARGET_PROPERTY:newmain,LINK_OPTIONS>,EXCLUDE,^(LINKER:-u$<COMMA>|LINKER:--require-defined=|/INCLUDE:)>")
foreach(subject IN LISTS subjects)
    string(REPLACE "newmain_" "" source ${subject})
    add_executable(${subject} subjects/${source}.cpp)
    target_compile_options(${subject} PRIVATE $<TARGET_PROPERTY:newmain,COMPILE_OPTIONS>)
    target_link_options(${subject} PRIVATE "${link_options_but_keeping_f}")
    get_target_property(position_independent newmain POSITION_INDEPENDENT_CODE)
    set_target_properties(${subject} PROPERTIES POSITION_INDEPENDENT_CODE ${position_independent})
endforeach()
# The known-bad subject also lacks one property of the hardening that newmain must have: its stack may
# be run, or where that is not checked (MIPS) its loader's tables stay writable, or on Windows it does
# not ask for data never to be run.
set(known_bad_lacks "")
if(hardening_check MATCHES "HARDENING=([^;]*,)?nx_stack")
    set(known_bad_lacks nx_stack)
    target_link_options(newmain_known_bad PRIVATE LINKER:-z,execstack)
elseif(hardening_check MATCHES "HARDENING=([^;]*,)?relro")
    set(known_bad_lacks relro)
    target_link_options(newmain_known_bad PRIVATE LINKER:-z,norelro)
elseif(WIN32)
    set(known_bad_lacks nx_compat)
    target_link_options(newmain_known_bad PRIVATE LINKER:--disable-nxcompat)
endif()

# Emscripten gives a program a fixed 16 MiB of memory unless it may grow: the known-bad subject touches
# more.
if(EMSCRIPTEN)
    target_link_options(newmain_known_bad PRIVATE -sALLOW_MEMORY_GROWTH=1)
endif()

# Windows starts the program under test from a console of its own, as a Windows shell would, and
# reports what the program changed there.
if(WIN32)
    add_executable(newmain_console_parent subjects/console_parent.cpp)
    target_link_libraries(newmain_console_parent PRIVATE shell32)
    target_link_options(newmain_console_parent PRIVATE "${link_options_but_keeping_f}")
    list(APPEND subjects newmain_console_parent)
endif()
list(APPEND subjects newmain_greeting_probe newmain_probe_of_known_bad_f)
