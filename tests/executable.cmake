# What the built program is: what it carries, imports and is hardened with, and on Windows its kind
# and version resource.

# A check of the program, and the same check of the known-bad subject, which must fail it saying what
# failure matches, so that a check that stopped looking fails a test: the command's <subject> stands
# for each program's target in turn.
function(add_check_with_known_bad name failure)
    string(REPLACE "<subject>" newmain check "${ARGN}")
    string(REPLACE "<subject>" newmain_known_bad check_of_known_bad "${ARGN}")
    add_test(NAME ${name} COMMAND ${check})
    add_test(NAME ${name}.known_bad COMMAND ${CMAKE_COMMAND} -DEXPECTED=${failure}
        -P ${scripts}/expect_failure.cmake -- ${check_of_known_bad})
endfunction()

# Nothing calls f, so it is there only if the link kept it, under the name the build gave the linker,
# which must be the compiler's own; Microsoft's is checked with clang in their mode.
add_check_with_known_bad(greeting.present_in_program "defines no function f\\(\\)"
    ${check_program_tools} -DPROGRAM=$<TARGET_FILE:<subject>> -DSYMBOL=f\(\) ${check_program_script})
add_test(NAME greeting.link_name
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLINK_NAME=${NEWMAIN_F_LINK_NAME}
        -DOBJECT=$<TARGET_OBJECTS:newmain_header_check_cxx11> -P ${scripts}/check_link_name.cmake)
if(NOT CMAKE_CROSSCOMPILING)
    newmain_find_tool(NEWMAIN_CLANGXX NAMES clang++ PACKAGE clang)
    newmain_add_tool_test(NAME greeting.link_name_microsoft NEEDS NEWMAIN_CLANGXX
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLINK_NAME=${NEWMAIN_F_MICROSOFT_NAME}
            -DCOMPILER=${NEWMAIN_CLANGXX} -DTARGET=i686-pc-windows-msvc
            -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/f_signature.cpp -DOBJECT=${CMAKE_CURRENT_BINARY_DIR}/f_signature.obj
            -P ${scripts}/check_link_name.cmake)
endif()
# The program's own code needs nothing but puts, for f, and on MinGW the hook by which gcc has main
# run the static constructors first. Beside the checks of what a start does, this names any other
# call the code makes, whether or not a test would see its effect.
if(NOT NEWMAIN_SANITIZED)
    set(own_references ${NEWMAIN_SYMBOL_PREFIX}puts)
    if(MINGW)
        list(APPEND own_references ${NEWMAIN_SYMBOL_PREFIX}__main)
    endif()
    list(JOIN own_references , own_references)
    add_check_with_known_bad(executable.own_code_refers_only_to_puts "The program's own code refers to"
        ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJECTS=$<JOIN:$<TARGET_OBJECTS:<subject>>,,>
            -DREFERENCES=${own_references} -P ${scripts}/check_references.cmake)
endif()
if(NOT NEWMAIN_SANITIZED AND DEFINED imports_check)
    add_test(NAME executable.imports
        COMMAND ${check_program_tools} -DPROGRAM=$<TARGET_FILE:newmain> ${imports_check} ${check_program_script})
endif()
# What makes the program harder to attack, as each platform's tools read it from the built program. A
# bare-metal program has no operating system to ask it of, and a WebAssembly module's code and stack
# lie outside the memory it can reach, whatever it is built with: there is nothing to check on either.
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND NOT subject_runtime STREQUAL "newlib")
    set(hardening_tool -DREADELF=${CMAKE_READELF})
    if(NEWMAIN_STATIC)
        set(hardening nx_stack)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^mips")
        # Debian's MIPS C library and its dynamic loader ask for an executable stack, so every
        # dynamically linked program there runs with one, however it is marked itself.
        set(hardening pie,relro,bind_now)
        set(hardening_tool ${hardening_tool}
            "-DNOT_CHECKED=nx_stack, since the MIPS C library and its loader ask for an executable stack")
    else()
        set(hardening pie,relro,bind_now,nx_stack)
    endif()
elseif(WIN32)
    set(hardening_tool -DOBJDUMP=${CMAKE_OBJDUMP})
    set(hardening dynamic_base,nx_compat,terminal_server_aware,relocations,as_invoker)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        string(APPEND hardening ,high_entropy_va)
    endif()
endif()
if(DEFINED hardening)
    add_test(NAME executable.hardening
        COMMAND ${CMAKE_COMMAND} ${hardening_tool} -DPROGRAM=$<TARGET_FILE:newmain> -DHARDENING=${hardening} ${check_program_script})
    set(plain_hardening ${hardening_tool} -DHARDENING=${hardening})
endif()

if(WIN32)
    # A console program for the target's machine.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(pe_format "file format pei-i386.*Magic[ \t]+010b")
    else()
        set(pe_format "file format pei-x86-64.*Magic[ \t]+020b")
    endif()
    add_test(NAME executable.format COMMAND ${CMAKE_OBJDUMP} -p $<TARGET_FILE:newmain>)
    set_tests_properties(executable.format PROPERTIES PASS_REGULAR_EXPRESSION "${pe_format}")
    add_test(NAME executable.console_subsystem COMMAND ${CMAKE_OBJDUMP} -p $<TARGET_FILE:newmain>)
    set_tests_properties(executable.console_subsystem PROPERTIES
        PASS_REGULAR_EXPRESSION "Subsystem[ \t]+00000003[ \t]+\\(Windows CUI\\)")
    # objdump's words are read, whatever the builder's language.
    set_tests_properties(executable.format executable.console_subsystem PROPERTIES ENVIRONMENT LC_ALL=C)

    # The version resource as Windows reads it: numbers and strings from project().
    newmain_find_tool(NEWMAIN_EXIFTOOL NAMES exiftool PACKAGE libimage-exiftool-perl)
    string(REPLACE "," "." file_version "${version_numbers}")
    newmain_add_tool_test(NAME executable.version_resource NEEDS NEWMAIN_EXIFTOOL
        COMMAND ${NEWMAIN_EXIFTOOL} -s3 -FileVersionNumber -ProductVersionNumber -FileVersion -ProductVersion
            -ProductName -FileDescription -OriginalFileName $<TARGET_FILE:newmain>)
    if(NEWMAIN_EXIFTOOL)
        set_tests_properties(executable.version_resource PROPERTIES PASS_REGULAR_EXPRESSION
            "^${file_version}\n${file_version}\n${PROJECT_VERSION}\n${PROJECT_VERSION}\nnewmain\n${PROJECT_DESCRIPTION}\nnewmain.exe\n$")
    endif()
endif()
