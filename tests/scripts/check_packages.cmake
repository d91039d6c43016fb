# Makes the build's packages in a scratch folder and checks what each one holds: the program, stripped
# yet still carrying f, with its manual page on Linux, the development files (in the tarball and
# newmain-dev), and the license as each platform expects it (a Debian package's copyright file and
# changelog); for the Debian packages also their fields and a run of the program installed into a
# scratch root. Then checks that the source package holds sources alone.
#   cmake -D CPACK=cpack -D CPACK_CONFIG=build/CPackConfig.cmake -D SCRATCH=dir -D NM=nm
#         -D LICENSE=LICENSE [-D STATIC=ON] [-D CONFIG=Debug] -P check_packages.cmake
# STATIC: the program is linked statically, so a Debian package depends on nothing and tells lintian so.
# CONFIG: the build configuration to package, which a multi-configuration generator needs named.

cmake_policy(VERSION 3.25)

include(${CPACK_CONFIG})
file(REMOVE_RECURSE ${SCRATCH})
if(CONFIG)
    set(configuration -C ${CONFIG})
endif()
execute_process(COMMAND ${CPACK} --config ${CPACK_CONFIG} ${configuration} -B ${SCRATCH}
    OUTPUT_VARIABLE cpack_output ERROR_VARIABLE cpack_output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${cpack_output}")
endif()

# Checks the unpacked package under root: exactly the license and the other files given, of which the
# program, if there is one, is stripped yet carries f.
function(check_contents package root license)
    cmake_parse_arguments(PARSE_ARGV 3 package "" "PROGRAM" "")
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
    set(expected ${license} ${package_PROGRAM} ${package_UNPARSED_ARGUMENTS})
    list(SORT files)
    list(SORT expected)
    if(NOT files STREQUAL expected)
        message(SEND_ERROR "${package} holds '${files}', expected '${expected}'")
        return()
    endif()

    # The license as it is, or a Debian copyright file that holds its permission text.
    file(READ ${root}/${license} shipped_license)
    file(STRINGS ${LICENSE} permission REGEX "^Permission is hereby granted")
    if(license MATCHES "copyright$")
        string(FIND "${shipped_license}" "\n ${permission}\n" found)
        if(found EQUAL -1 OR NOT shipped_license MATCHES "\nLicense: Expat\n")
            message(SEND_ERROR "${package}: ${license} does not give the project's license")
        endif()
    else()
        file(READ ${LICENSE} source_license)
        if(NOT shipped_license STREQUAL source_license)
            message(SEND_ERROR "${package}: ${license} is not the project's license")
        endif()
    endif()

    if(NOT package_PROGRAM)
        return()
    endif()
    set(program ${package_PROGRAM})
    execute_process(COMMAND ${NM} ${root}/${program} OUTPUT_VARIABLE symbols ERROR_VARIABLE symbols)
    if(NOT symbols MATCHES "no symbols")
        message(SEND_ERROR "${package}: ${program} is not stripped")
    endif()
    # f's code is there if its string is: "Hi!" and the terminating NUL. Spaced out, the hex digits
    # can only match at whole bytes.
    file(READ ${root}/${program} bytes HEX)
    string(REGEX REPLACE "(..)" " \\1" bytes "${bytes}")
    string(FIND "${bytes} " " 48 69 21 00 " greeting)
    if(greeting EQUAL -1)
        message(SEND_ERROR "${package}: ${program} does not carry f's greeting")
    endif()
endfunction()

# What another project needs to use f, as the tarball and newmain-dev hold them under their prefix.
set(development_files include/newmain/file.h share/cmake/newmain/newmain-config.cmake
    share/cmake/newmain/newmain-config-version.cmake share/cmake/newmain/newmain-targets.cmake
    share/pkgconfig/newmain.pc)

# Checks a Debian package's fields and its changelog, whose newest entry must be this version's, and
# leaves it unpacked in unpacked.
function(check_debian_package name expected_fields unpacked)
    set(debian_package ${SCRATCH}/${name})
    if(NOT EXISTS ${debian_package})
        file(GLOB made ${SCRATCH}/*.deb)
        message(SEND_ERROR "No Debian package ${name}; made: ${made}")
        return()
    endif()
    execute_process(COMMAND dpkg-deb -x ${debian_package} ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB changelog ${unpacked}/usr/share/doc/*/changelog.gz)
    execute_process(COMMAND gzip -dc ${changelog} OUTPUT_VARIABLE changelog COMMAND_ERROR_IS_FATAL ANY)
    if(NOT changelog MATCHES "^newmain \\(${CPACK_PACKAGE_VERSION}\\) ")
        string(REGEX MATCH "^[^\n]*" newest_entry "${changelog}")
        message(SEND_ERROR "${name}: the changelog's newest entry is '${newest_entry}', not ${CPACK_PACKAGE_VERSION}'s")
    endif()
    execute_process(COMMAND dpkg-deb -f ${debian_package} OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND expected_fields "Version: ${CPACK_PACKAGE_VERSION}" "Source: newmain"
        "Maintainer: [^\n<]+ <[^\n@> ]+@[^\n> ]+>" "Description: [^\n]+\n [^\n]+")
    foreach(field IN LISTS expected_fields)
        if(NOT fields MATCHES "(^|\n)${field}\n")
            message(SEND_ERROR "${name} has no field matching '${field}':\n${fields}")
        endif()
    endforeach()
    set(fields "${fields}" PARENT_SCOPE)
endfunction()

foreach(generator IN LISTS CPACK_GENERATOR)
    set(unpacked ${SCRATCH}/unpacked-${generator})
    file(MAKE_DIRECTORY ${unpacked})
    if(generator STREQUAL "TGZ" OR generator STREQUAL "ZIP")
        if(generator STREQUAL "TGZ")
            set(archive ${SCRATCH}/${CPACK_PACKAGE_FILE_NAME}.tar.gz)
            set(program bin/newmain)
            set(license share/doc/newmain/LICENSE share/man/man1/newmain.1.gz ${development_files})
        else()
            set(archive ${SCRATCH}/${CPACK_PACKAGE_FILE_NAME}.zip)
            set(program newmain.exe)
            set(license LICENSE.txt)
        endif()
        file(ARCHIVE_EXTRACT INPUT ${archive} DESTINATION ${unpacked})
        check_contents(${archive} ${unpacked}/${CPACK_PACKAGE_FILE_NAME} ${license} PROGRAM ${program})
        # Whoever built it, every entry belongs to root.
        execute_process(COMMAND ${CMAKE_COMMAND} -E tar tvf ${archive} OUTPUT_VARIABLE entries COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL "[^\n]+" entries "${entries}")
        list(FILTER entries EXCLUDE REGEX "^[^ ]+ +[0-9]+ +root +root ")
        if(entries AND generator STREQUAL "TGZ")
            message(SEND_ERROR "${archive} has entries that root does not own:\n${entries}")
        endif()
    elseif(generator STREQUAL "DEB")
        # newmain: the program, its manual page and Debian's files; its dependencies are the C library's.
        set(program_fields "Package: newmain" "Architecture: amd64" "Section: utils")
        if(NOT STATIC)
            list(APPEND program_fields "Depends: ([^\n]+, )?libc6 \\(>= [0-9.]+\\)[^\n]*")
        endif()
        set(name newmain_${CPACK_PACKAGE_VERSION}_amd64.deb)
        check_debian_package(${name} "${program_fields}" ${unpacked}/program)
        set(debian_files usr/share/doc/newmain/changelog.gz usr/share/man/man1/newmain.1.gz)
        if(STATIC)
            list(APPEND debian_files usr/share/lintian/overrides/newmain)
            if(fields MATCHES "(^|\n)Depends:")
                message(SEND_ERROR "${name} is of a static program, yet has dependencies:\n${fields}")
            endif()
        endif()
        check_contents(${name} ${unpacked}/program usr/share/doc/newmain/copyright PROGRAM usr/bin/newmain ${debian_files})
        execute_process(COMMAND ${unpacked}/program/usr/bin/newmain --help
            OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
        if(NOT status STREQUAL "0" OR NOT output STREQUAL "")
            message(SEND_ERROR "newmain from ${name} ended with '${status}' and wrote '${output}'")
        endif()

        # newmain-dev: the development files, for every machine, depending on nothing.
        set(name newmain-dev_${CPACK_PACKAGE_VERSION}_all.deb)
        check_debian_package(${name} "Package: newmain-dev;Architecture: all;Section: libdevel" ${unpacked}/development)
        if(fields MATCHES "(^|\n)Depends:")
            message(SEND_ERROR "${name} has dependencies:\n${fields}")
        endif()
        list(TRANSFORM development_files PREPEND usr/ OUTPUT_VARIABLE development_debian_files)
        check_contents(${name} ${unpacked}/development usr/share/doc/newmain-dev/copyright
            usr/share/doc/newmain-dev/changelog.gz ${development_debian_files})
    else()
        message(SEND_ERROR "No check for packages made by ${generator}")
    endif()
endforeach()

# The source package: the sources, without version control data or build trees.
execute_process(COMMAND ${CPACK} --config ${CPACK_SOURCE_CONFIG} -B ${SCRATCH}/source
    OUTPUT_VARIABLE cpack_output ERROR_VARIABLE cpack_output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack of the sources failed:\n${cpack_output}")
endif()
file(GLOB source_package ${SCRATCH}/source/*.tar.gz)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${source_package} OUTPUT_VARIABLE entries COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" entries "${entries}")
set(strays ${entries})
list(FILTER strays INCLUDE REGEX "/(\\.git|build|out)/|/CMakeCache\\.txt$")
if(strays OR NOT entries MATCHES "/include/file\\.h(;|$)")
    list(LENGTH entries count)
    message(SEND_ERROR "The source package holds ${count} entries; not sources alone:\n${strays}")
endif()
