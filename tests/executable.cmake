# What the built program is: what it carries, imports and is hardened with, and on Windows its kind
# and version resource.

# A check of the program, and the same check of a known-bad subject (known_bad unless given), which
# must fail it saying what failure matches, so that a check that stopped looking fails a test: the
# command's <subject> stands for each program's target in turn.
function(add_check_with_known_bad name failure)
    cmake_parse_arguments(PARSE_ARGV 2 check "" "KNOWN_BAD" "")
    if(NOT check_KNOWN_BAD)
        set(check_KNOWN_BAD newmain_known_bad)
    endif()
    string(REPLACE "<subject>" newmain check "${check_UNPARSED_ARGUMENTS}")
    string(REPLACE "<subject>" ${check_KNOWN_BAD} check_of_known_bad "${check_UNPARSED_ARGUMENTS}")
    add_test(NAME ${name} COMMAND ${check})
    newmain_expect_failure(twin "${failure}" ${check_of_known_bad})
    add_test(NAME ${name}.known_bad COMMAND ${twin})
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
            -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/header/f_signature.cpp -DOBJECT=${CMAKE_CURRENT_BINARY_DIR}/f_signature.obj
            -P ${scripts}/check_link_name.cmake)
endif()
# main is made of what the empty program's main is made of, instruction for instruction: it takes the
# arguments as that one does and looks at none of them, in this build for this runtime, whatever the
# source says for another; the known-bad subject's main looks at them.
add_check_with_known_bad(executable.main_ignores_its_arguments "main is not made as"
    ${check_program_tools} -DPROGRAM=$<TARGET_FILE:<subject>> -DMAIN=${NEWMAIN_SYMBOL_PREFIX}main
        -DSAME_MAIN_AS=$<TARGET_FILE:newmain_empty_program> ${check_program_script})
# The program's own code needs nothing but puts, for f, and on MinGW the hook by which gcc has main
# run the static constructors first. Beside the checks of what a start does, this names any other
# call the code makes, whether or not a test would see its effect. Its known-bad subject is the probe,
# whose code calls puts, through f, and more. Code that links a sanitizer's runtime, or is instrumented
# for coverage, calls that runtime too.
if(NOT NEWMAIN_SANITIZED AND NOT NEWMAIN_COVERAGE)
    set(own_references ${NEWMAIN_SYMBOL_PREFIX}puts)
    if(MINGW)
        list(APPEND own_references ${NEWMAIN_SYMBOL_PREFIX}__main)
    endif()
    list(JOIN own_references , own_references)
    add_check_with_known_bad(executable.own_code_refers_only_to_puts "The program's own code refers to .* beyond"
        KNOWN_BAD newmain_greeting_probe
        ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJECTS=$<JOIN:$<TARGET_OBJECTS:<subject>>,,>
            -DREFERENCES=${own_references} -P ${scripts}/check_references.cmake)
endif()
if(NOT NEWMAIN_SANITIZED AND DEFINED imports_check)
    add_test(NAME executable.imports
        COMMAND ${check_program_tools} -DPROGRAM=$<TARGET_FILE:newmain> ${imports_check} ${check_program_script})
endif()
# Its hardening (runtime.cmake says what is asked where), which the known-bad subject lacks in part.
if(DEFINED hardening_check)
    add_check_with_known_bad(executable.hardening "lacks ${known_bad_lacks}"
        ${CMAKE_COMMAND} ${hardening_check} -DPROGRAM=$<TARGET_FILE:<subject>> ${check_program_script})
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

    # The version resource as Windows reads it: numbers and strings from project(), the numbers as four
    # words, missing ones 0.
    newmain_find_tool(NEWMAIN_EXIFTOOL NAMES exiftool PACKAGE libimage-exiftool-perl)
    set(file_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
    newmain_add_tool_test(NAME executable.version_resource NEEDS NEWMAIN_EXIFTOOL
        COMMAND ${NEWMAIN_EXIFTOOL} -s3 -FileVersionNumber -ProductVersionNumber -FileVersion -ProductVersion
            -ProductName -FileDescription -OriginalFileName $<TARGET_FILE:newmain>)
    if(NEWMAIN_EXIFTOOL)
        set_tests_properties(executable.version_resource PROPERTIES PASS_REGULAR_EXPRESSION
            "^${file_version}\n${file_version}\n${PROJECT_VERSION}\n${PROJECT_VERSION}\nnewmain\n${PROJECT_DESCRIPTION}\nnewmain.exe\n$")
    endif()
endif()
