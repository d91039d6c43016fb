# What the built program is, read from it: what it carries, what its code refers to and what it imports,
# that its main is made as an empty main is, and its hardening; on Windows also its kind and version
# resource. Each check's known-bad twin is the same check of a subject that must fail it.

# Nothing calls f, so it is there only if the link kept it, under the name the build gave the linker,
# which must be the compiler's own; Microsoft's is checked with clang in their mode. Each twin holds the
# object to the other family's name for f, as a build that told its linker that name would.
newmain_check(greeting.present_in_program
    COMMAND ${check_program} -DPROGRAM=$<TARGET_FILE:newmain> -DSYMBOL=f\(\) ${check_program_script}
    KNOWN_BAD "defines no function f\\(\\)"
        -DPROGRAM=$<TARGET_FILE:newmain_known_bad>)
set(other_link_name ${NEWMAIN_F_MICROSOFT_NAME})
if(NEWMAIN_F_LINK_NAME STREQUAL NEWMAIN_F_MICROSOFT_NAME)
    set(other_link_name ${NEWMAIN_F_ITANIUM_NAME})
endif()
set(link_name_check ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJECT=$<TARGET_OBJECTS:newmain_header_check_cxx11>)
newmain_check(greeting.link_name
    COMMAND ${link_name_check} -DLINK_NAME=${NEWMAIN_F_LINK_NAME} -P ${scripts}/check_link_name.cmake
    KNOWN_BAD "not f's link name" -DLINK_NAME=${other_link_name})
set(microsoft_check ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DCOMPILER=${NEWMAIN_CLANGXX} -DTARGET=i686-pc-windows-msvc
    -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/header/f_signature.cpp -DOBJECT=${CMAKE_CURRENT_BINARY_DIR}/f_signature.obj)
# The name that Microsoft's compilers give f is the header's alone, whatever this build's target.
set(microsoft_left_to "")
if(CMAKE_CROSSCOMPILING)
    set(microsoft_left_to "the name that Microsoft's compilers give f is the header's, whatever the target, and the native lanes check it")
endif()
newmain_check(greeting.link_name_microsoft NEEDS NEWMAIN_CLANGXX LEFT_TO "${microsoft_left_to}"
    COMMAND ${microsoft_check} -DLINK_NAME=${NEWMAIN_F_MICROSOFT_NAME} -P ${scripts}/check_link_name.cmake
    KNOWN_BAD "not f's link name" -DLINK_NAME=${NEWMAIN_SYMBOL_PREFIX}${NEWMAIN_F_ITANIUM_NAME})

# main is made of what the empty program's main is made of, instruction for instruction: it takes the
# arguments as that one does and looks at none of them, in this build for this runtime, whatever the
# source says for another; the known-bad subject's main looks at them.
set(main_check ${check_program} -DMAIN=${NEWMAIN_SYMBOL_PREFIX}main -DSAME_MAIN_AS=$<TARGET_FILE:newmain_empty_program>)
newmain_check(executable.main_ignores_its_arguments
    COMMAND ${main_check} -DPROGRAM=$<TARGET_FILE:newmain> ${check_program_script}
    KNOWN_BAD "main is not made as" -DPROGRAM=$<TARGET_FILE:newmain_known_bad>)

# The program's own code needs nothing but puts, for f, and on MinGW the hook by which gcc has main
# run the static constructors first. Beside the checks of what a start does, this names any other
# call the code makes, whether or not a test would see its effect. Its known-bad subject is the probe,
# whose code calls puts, through f, and more. Code that links a sanitizer's runtime, or is instrumented
# for coverage, calls that runtime too.
set(own_references ${NEWMAIN_SYMBOL_PREFIX}puts)
if(MINGW)
    list(APPEND own_references ${NEWMAIN_SYMBOL_PREFIX}__main)
endif()
list(JOIN own_references , own_references)
set(references_check ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DREFERENCES=${own_references})
set(not_own_code "")
if(NEWMAIN_SANITIZED OR NEWMAIN_COVERAGE)
    set(not_own_code "the program's code calls the runtime of its sanitizers or of its coverage counts too")
endif()
# The objects of each, named one a line.
foreach(target newmain newmain_greeting_probe)
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/objects-$<CONFIG>/${target}.txt
        CONTENT "$<JOIN:$<TARGET_OBJECTS:${target}>,\n>\n")
endforeach()
newmain_check(executable.own_code_refers_only_to_puts NOT_HERE "${not_own_code}"
    COMMAND ${references_check} -DOBJECTS=${CMAKE_CURRENT_BINARY_DIR}/objects-$<CONFIG>/newmain.txt
        -P ${scripts}/check_references.cmake
    KNOWN_BAD "The program's own code refers to .* beyond"
        -DOBJECTS=${CMAKE_CURRENT_BINARY_DIR}/objects-$<CONFIG>/newmain_greeting_probe.txt)

# What a start may load (this_build.cmake says what), which a sanitizer's runtime adds to. The twin holds
# the program to what another kind of build loads: nothing where it loads its C runtime, and glibc's
# where it loads nothing.
set(imports_not_here "")
if(NOT DEFINED imports_check)
    set(imports_not_here "what an Emscripten module imports is its own JavaScript, in the same file")
elseif(NEWMAIN_SANITIZED)
    set(imports_not_here "a program with sanitizers loads their runtime too")
endif()
set(other_imports -DLIBRARIES=)
if(imports_check STREQUAL "-DLIBRARIES=")
    set(other_imports -DLIBRARIES=libc.so.6)
endif()
newmain_check(executable.imports NOT_HERE "${imports_not_here}"
    COMMAND ${check_program} -DPROGRAM=$<TARGET_FILE:newmain> ${imports_check} ${check_program_script}
    KNOWN_BAD "imports '[^']*', expected" ${other_imports})
# Its hardening (this_build.cmake says what is asked where), which the known-bad subject lacks in part.
set(hardening_not_here "")
if(NOT DEFINED hardening_check)
    set(hardening_not_here
        "a bare-metal program has no system to ask it of, and a WebAssembly module's code and stack lie outside its memory")
endif()
newmain_check(executable.hardening NOT_HERE "${hardening_not_here}"
    COMMAND ${CMAKE_COMMAND} ${hardening_check} -DPROGRAM=$<TARGET_FILE:newmain> ${check_program_script}
    KNOWN_BAD "lacks ${known_bad_lacks}" -DPROGRAM=$<TARGET_FILE:newmain_known_bad>)

# A Windows program's kind and version resource, which no other platform's program has, as the tools say
# them: a row each, the tool and its options, what it must say, and the known-bad subject, which must
# not: the program's object file for its format (an object is no image), a program for Windows' desktop
# for the console subsystem, and the known-bad subject, which carries no version resource.
set(windows_not_here "")
if(NOT WIN32)
    set(windows_not_here "only a Windows program has a PE header's kind and a version resource")
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(pe_format "file format pei-i386.*Magic[ \t]+010b")
else()
    set(pe_format "file format pei-x86-64.*Magic[ \t]+020b")
endif()
newmain_find_tool(NEWMAIN_EXIFTOOL NAMES exiftool PACKAGE libimage-exiftool-perl)
set(file_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(version_fields -s3 -FileVersionNumber -ProductVersionNumber -FileVersion -ProductVersion -ProductName
    -FileDescription -OriginalFileName)
list(JOIN version_fields , version_fields)
set(checks format console_subsystem version_resource)
set(tools "${CMAKE_OBJDUMP}" "${CMAKE_OBJDUMP}" "${NEWMAIN_EXIFTOOL}")
set(options -p -p "${version_fields}")
set(musts "${pe_format}" "Subsystem[ \t]+00000003[ \t]+\\(Windows CUI\\)"
    "^${file_version}\n${file_version}\n${PROJECT_VERSION}\n${PROJECT_VERSION}\nnewmain\n${PROJECT_DESCRIPTION}\nnewmain.exe\n$")
set(whats "a PE image for this machine" "a console program" "named and numbered as the project is")
set(known_bad "$<TARGET_OBJECTS:newmain>" "$<TARGET_FILE:newmain_desktop_program>" "$<TARGET_FILE:newmain_known_bad>")
foreach(check tool option must what bad IN ZIP_LISTS checks tools options musts whats known_bad)
    set(needs "")
    if(check STREQUAL "version_resource")
        set(needs NEWMAIN_EXIFTOOL)
    endif()
    set(says ${CMAKE_COMMAND} -DTOOL=${tool} -DOPTIONS=${option} "-DMUST=${must}" "-DWHAT=${what}")
    newmain_check(executable.${check} NEEDS ${needs} NOT_HERE "${windows_not_here}"
        COMMAND ${says} -DSUBJECT=$<TARGET_FILE:newmain> -P ${scripts}/check_tool_says.cmake
        KNOWN_BAD "does not say that .* is ${what}" -DSUBJECT=${bad})
endforeach()
