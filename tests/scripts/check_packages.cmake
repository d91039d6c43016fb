# Makes the build's packages, once, where its CPack configuration puts them (the build tree's packages
# folder, whose files are those that scripts/release gathers), and checks that it made exactly the
# packages that the build names (PACKAGES), and what each one holds: the program, stripped yet still carrying f, which runs from the package on
# its machine (through the emulator, if the build has one) and ends at once with success and silence;
# with its manual page on Linux; the development files (in a Linux tarball and newmain-dev); and the
# license as each platform expects it (a Debian package's copyright file and changelog); for the Debian
# packages also their fields; and beside each package its checksum and its SPDX and CycloneDX
# documents, which must describe it exactly and say what machine its program is for and what built it. Then checks that
# the source package holds sources alone. With RPM, makes and checks the RPM packages alone, which a
# plain cpack does not make, beside the others, with their fields, changelog and the folders they own.
#   cmake -D CPACK=cpack -D CPACK_CONFIG=build/CPackConfig.cmake -D CPACK_SOURCE_CONFIG=... -D BUILD_TREE=dir
#         -D SCRATCH=dir -D PACKAGES=name,name... -D NM=nm -D READELF=readelf -D FILE=file -D STRINGS=strings -D LICENSE=LICENSE -D GREETING=line -D COMPILER_ID=GNU
#         -D C_LIBRARY=glibc [-D C_LIBRARY_VERSION=2.36] [-D STATIC=ON] [-D CONFIG=Debug]
#         [-D RUN=ON [-D EMULATOR=command]] [-D RPM=ON] -P check_packages.cmake
# TAMPER: as a known-bad twin, make no packages but check a copy of those made already, with a stray
#   package beside them, as a build would that made what it does not name.
# BUILD_TREE: the build tree, whose stripped install must be the packaged program.
# SCRATCH: where the packages are unpacked, and the source package made. PACKAGES: the file names of
#   the packages that the build makes, as packaging.cmake names them.
# NM, READELF, FILE, STRINGS: the tools that read the programs: the toolchain's nm and readelf, and
#   file(1) and binutils' strings, which read any machine's.
# GREETING: the line that f writes, which the program must carry.
# COMPILER_ID, C_LIBRARY, C_LIBRARY_VERSION: what the build detected (CMake's compiler id, and
#   cmake/c_library.cmake's name and version of the C library), which the SPDX documents must name.
# STATIC: the program is linked statically, so a Debian package depends on nothing and tells lintian so.
# SANITIZED: the program links a sanitizer's runtime, on which a Debian package depends too.
# CONFIG: the build configuration to package, which a multi-configuration generator needs named.
# CHANGELOG: the project's changelog (packaging/changelog), whose newest entry an RPM package's must say.
# RUN: this machine can run the build's programs, through EMULATOR when they are for another.
# RPM: make the RPM packages (cpack -G RPM) and check those, with their fields and changelog, in place of
#   the others, which must be made already.

cmake_policy(VERSION 3.25)
# The tools' words are read here, so they speak the C locale's English whatever the builder's language.
set(ENV{LC_ALL} C)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/package_kinds.cmake)

include(${CPACK_CONFIG})
set(made_in ${CPACK_PACKAGE_DIRECTORY})
set(configuration_to_install "")
if(CONFIG)
    set(configuration -C ${CONFIG})
    set(configuration_to_install --config ${CONFIG})
endif()
if(TAMPER)
    file(REMOVE_RECURSE ${SCRATCH})
    file(GLOB made_already LIST_DIRECTORIES false ${made_in}/*)
    file(COPY ${made_already} DESTINATION ${SCRATCH}/tampered)
    set(made_in ${SCRATCH}/tampered)
    string(REGEX REPLACE ",.*$" "" first_package "${PACKAGES}")
    file(COPY_FILE ${made_in}/${first_package} ${made_in}/newmain-stray-${first_package})
elseif(RPM)
    file(REMOVE_RECURSE ${SCRATCH})
    file(GLOB made_before ${made_in}/*.rpm ${made_in}/*.rpm.*)
    if(made_before)
        file(REMOVE ${made_before})
    endif()
    # Made where rpmbuild can work, and moved beside the others.
    newmain_rpm_folder(rpm_folder)
    # With a home of its own, so that no builder's ~/.rpmmacros reaches the packages.
    file(MAKE_DIRECTORY ${rpm_folder}/home)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${rpm_folder}/home
            ${CPACK} --config ${CPACK_CONFIG} ${configuration} -G RPM -B ${rpm_folder}
        OUTPUT_VARIABLE cpack_output ERROR_VARIABLE cpack_output RESULT_VARIABLE status)
    file(GLOB made_now LIST_DIRECTORIES false ${rpm_folder}/*)
    if(made_now)
        file(COPY ${made_now} DESTINATION ${made_in})
    endif()
    file(REMOVE_RECURSE ${rpm_folder})
else()
    file(REMOVE_RECURSE ${SCRATCH} ${made_in})
    execute_process(COMMAND ${CPACK} --config ${CPACK_CONFIG} ${configuration}
        OUTPUT_VARIABLE cpack_output ERROR_VARIABLE cpack_output RESULT_VARIABLE status)
endif()
if(NOT TAMPER AND NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${cpack_output}")
endif()

# The packages that this build names, which it must have made, and nothing else.
set(version ${CPACK_PACKAGE_VERSION})
string(REPLACE "," ";" expected_packages "${PACKAGES}")
file(GLOB made LIST_DIRECTORIES false RELATIVE ${made_in} ${made_in}/*)
# No package ends in .json: those are the documents, and what CPack's External generator leaves beside
# the image.
list(FILTER made EXCLUDE REGEX "\\.(sha256|json)$")
if(RPM)
    list(FILTER made INCLUDE REGEX "\\.rpm$")
else()
    list(FILTER made EXCLUDE REGEX "\\.rpm$")
endif()
list(SORT made)
if(NOT made STREQUAL expected_packages)
    message(SEND_ERROR "${made_in} holds the packages '${made}', where the build names '${expected_packages}' "
        "(cmake/packaging.cmake)")
endif()

# Runs the program as it lies in the unpacked package, on its machine: it must end at once with
# success, writing nothing.
function(check_runs package program)
    if(NOT RUN)
        message(STATUS "Not run: ${program} from ${package}, as no emulator runs it here")
        return()
    endif()
    execute_process(COMMAND ${EMULATOR} ${program} --help OUTPUT_VARIABLE output ERROR_VARIABLE output
        RESULT_VARIABLE status)
    if(NOT status STREQUAL "0" OR NOT output STREQUAL "")
        message(SEND_ERROR "${program} from ${package} ended with '${status}' and wrote '${output}'")
    endif()
endfunction()

# Checks that the packaged program (its path) is to the bit what a stripped install of the build tree
# puts at installed, under its prefix.
function(check_stripped_install package installed path)
    set(stripped ${SCRATCH}/stripped-install)
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_TREE} ${configuration_to_install} --strip
            --component newmain_program --prefix ${stripped}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${stripped}/${installed} ${path} RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(SEND_ERROR "${package}: ${path} is not what cmake --install --strip installs "
            "(${stripped}/${installed})")
    endif()
endfunction()

# Checks the unpacked package under root: exactly the license and the other files given, of which the
# program, if there is one, is stripped yet carries f, and runs.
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
    set(program ${root}/${package_PROGRAM})
    execute_process(COMMAND ${NM} ${program} OUTPUT_VARIABLE symbols ERROR_VARIABLE symbols)
    if(NOT symbols MATCHES "no symbols")
        message(SEND_ERROR "${package}: ${package_PROGRAM} is not stripped")
    endif()
    # f's code is there if its line is, at the end of a string as strings finds them (before it may lie
    # a printable byte of other data, as on Alpha).
    execute_process(COMMAND ${STRINGS} -a -n 1 ${program} OUTPUT_VARIABLE strings COMMAND_ERROR_IS_FATAL ANY)
    string(FIND "${strings}" "${GREETING}\n" greeting)
    if(greeting EQUAL -1)
        message(SEND_ERROR "${package}: ${package_PROGRAM} does not carry f's greeting")
    endif()
    check_runs(${package} ${program})
endfunction()

# The names that each machine goes by (GNU's, CMake's and Debian's, any of which a package may use), a
# row each: the names, then what file(1) says of a program for that machine, with readelf -h's flags
# after it for an ELF program (where ARM's two float ABIs show).
set(machine_rows
    "x86,i386,i486,i586,i686,386" "^ELF 32-bit LSB [^,]*, Intel 80386,"
    "x86_64,amd64,AMD64" "^ELF 64-bit LSB [^,]*, x86-64,"
    "aarch64,arm64" "^ELF 64-bit LSB [^,]*, ARM aarch64,"
    "arm,armv7l,armv7hl,armhf" "^ELF 32-bit LSB [^,]*, ARM, [^\n]*\n.* hard-float ABI"
    "arm,armv5tel,armv7l,armel" "^ELF 32-bit LSB [^,]*, ARM, [^\n]*\n.* soft-float ABI"
    "s390x" "^ELF 64-bit MSB [^,]*, IBM S/390,"
    "mips" "^ELF 32-bit MSB [^,]*, MIPS,"
    "mipsel" "^ELF 32-bit LSB [^,]*, MIPS,"
    "mips64" "^ELF 64-bit MSB [^,]*, MIPS,"
    "mips64el" "^ELF 64-bit LSB [^,]*, MIPS,"
    "powerpc,ppc" "^ELF 32-bit MSB [^,]*, PowerPC"
    "powerpc64,ppc64" "^ELF 64-bit MSB [^,]*, 64-bit PowerPC"
    "powerpc64le,ppc64le,ppc64el" "^ELF 64-bit LSB [^,]*, 64-bit PowerPC"
    "riscv64" "^ELF 64-bit LSB [^,]*, UCB RISC-V,"
    "sparc64" "^ELF 64-bit MSB [^,]*, SPARC V9,"
    "m68k" "^ELF 32-bit MSB [^,]*, Motorola m68k,"
    "hppa,parisc" "^ELF 32-bit MSB [^,]*, PA-RISC,"
    "alpha" "^ELF 64-bit LSB [^,]*, Alpha"
    "x86,i386,i686,win32" "^PE32 executable \\(console\\) Intel 80386[ ,]"
    "x86_64,AMD64,amd64,win64" "^PE32\\+ executable \\(console\\) x86-64[ ,]"
    "wasm32" "^WebAssembly \\(wasm\\) binary module")

# The names of the machine that a program is for, as the tools read it, by the first row that matches.
function(machine_names variable program)
    execute_process(COMMAND ${FILE} -b ${program} OUTPUT_VARIABLE said COMMAND_ERROR_IS_FATAL ANY)
    if(said MATCHES "^ELF ")
        execute_process(COMMAND ${READELF} -h ${program} OUTPUT_VARIABLE header COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCH "Flags:[^\n]*" flags "${header}")
        string(APPEND said "${flags}\n")
    endif()
    list(LENGTH machine_rows count)
    math(EXPR last "${count} - 1")
    foreach(index RANGE 0 ${last} 2)
        list(GET machine_rows ${index} names)
        math(EXPR pattern_index "${index} + 1")
        list(GET machine_rows ${pattern_index} pattern)
        if(said MATCHES "${pattern}")
            string(REPLACE "," ";" names "${names}")
            set(${variable} ${names} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(SEND_ERROR "${program} is of no machine that this check knows: file and readelf say '${said}'")
    set(${variable} "" PARENT_SCOPE)
endfunction()

# Checks that name, which a package gives the machine of its program, is one of the machine's names.
function(check_machine_name what name program)
    machine_names(names ${program})
    if(NOT name IN_LIST names)
        message(SEND_ERROR "${what} names the machine '${name}', but ${program} is for ${names}")
    endif()
endfunction()

# The hash of algorithm in a JSON array of hashes, each an object that names its algorithm in the member
# name_member and gives its value in value_member: SPDX's checksums (algorithm, checksumValue), or
# CycloneDX's hashes (alg, content).
function(hash_of variable hashes name_member value_member algorithm)
    set(${variable} "" PARENT_SCOPE)
    string(JSON count LENGTH "${hashes}")
    foreach(index RANGE 1 ${count})
        math(EXPR index "${index} - 1")
        string(JSON named GET "${hashes}" ${index} ${name_member})
        if(named STREQUAL algorithm)
            string(JSON value GET "${hashes}" ${index} ${value_member})
            set(${variable} ${value} PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

# Checks the hash that a document gives a file of the package (unpacked under root) by algorithm.
function(check_file_hash document root file algorithm described)
    set(hash "")
    if(EXISTS ${root}/${file})
        file(${algorithm} ${root}/${file} hash)
    endif()
    if(NOT described STREQUAL hash)
        message(SEND_ERROR "${document} gives ${file} the ${algorithm} '${described}', not '${hash}'")
    endif()
endfunction()

# Checks what a document says of the program, as it names the file: that it is a program for the
# program's machine, by each of the names that it gives the machine.
function(check_program_said document file said program)
    if(NOT said MATCHES "^A program for [A-Za-z]+ on ([^ ]+) \\(([^-]+)-[^)]+\\)$")
        message(SEND_ERROR "${document} says of ${file} '${said}', not what machine it is for")
    else()
        check_machine_name("${document}" ${CMAKE_MATCH_1} ${program})
        check_machine_name("${document}" ${CMAKE_MATCH_2} ${program})
    endif()
endfunction()

# Checks what lies beside a package for whoever downloads it: PACKAGE.sha256, one line of sha256sum's,
# and PACKAGE.spdx.json and PACKAGE.cdx.json, each with its own .sha256, which describe the package by
# its name and hash and every file it holds, as unpacked under root, by name, SHA-1 and SHA-256, and, if
# it holds the program (PROGRAM), name the machine that it is for, its compiler and its C library.
function(check_beside package root)
    cmake_parse_arguments(PARSE_ARGV 2 beside "" "PROGRAM" "")
    foreach(file ${package} ${package}.spdx.json ${package}.cdx.json)
        get_filename_component(name ${file} NAME)
        file(SHA256 ${file} sha256)
        if(NOT EXISTS ${file}.sha256)
            message(SEND_ERROR "No ${name}.sha256 beside ${name}")
            continue()
        endif()
        file(READ ${file}.sha256 line)
        if(NOT line STREQUAL "${sha256}  ${name}\n")
            message(SEND_ERROR "${name}.sha256 holds '${line}', not ${name}'s SHA-256")
        endif()
    endforeach()
    get_filename_component(name ${package} NAME)
    file(READ ${package}.spdx.json document)
    string(JSON described GET "${document}" packages 0)
    string(JSON file_name GET "${described}" packageFileName)
    string(JSON checksums GET "${described}" checksums)
    hash_of(described_sha256 "${checksums}" algorithm checksumValue SHA256)
    file(SHA256 ${package} sha256)
    if(NOT file_name STREQUAL name OR NOT described_sha256 STREQUAL sha256)
        message(SEND_ERROR "${name}.spdx.json describes ${file_name} of SHA-256 ${described_sha256}, not this package")
    endif()
    file(GLOB_RECURSE held LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
    list(TRANSFORM held PREPEND ./)
    set(described_files "")
    string(JSON count LENGTH "${document}" files)
    foreach(index RANGE 1 ${count})
        math(EXPR index "${index} - 1")
        string(JSON file_name GET "${document}" files ${index} fileName)
        string(JSON checksums GET "${document}" files ${index} checksums)
        list(APPEND described_files ${file_name})
        foreach(algorithm SHA1 SHA256)
            hash_of(described_hash "${checksums}" algorithm checksumValue ${algorithm})
            check_file_hash(${name}.spdx.json ${root} ${file_name} ${algorithm} "${described_hash}")
        endforeach()
        # What it says the program is for, each name of the machine as the program's own file says.
        if(file_name STREQUAL "./${beside_PROGRAM}")
            string(JSON comment ERROR_VARIABLE no_comment GET "${document}" files ${index} comment)
            check_program_said(${name}.spdx.json ${file_name} "${comment}" ${root}/${beside_PROGRAM})
        endif()
    endforeach()
    list(SORT held)
    list(SORT described_files)
    if(NOT held STREQUAL described_files)
        message(SEND_ERROR "${name}.spdx.json describes the files '${described_files}', the package holds '${held}'")
    endif()
    # The version, and the verification code: the SHA-1 of the files' SHA-1s, sorted and run together.
    string(JSON described_version GET "${described}" versionInfo)
    if(NOT described_version STREQUAL version)
        message(SEND_ERROR "${name}.spdx.json gives the version '${described_version}', not ${version}")
    endif()
    set(file_sha1s "")
    foreach(file IN LISTS held)
        file(SHA1 ${root}/${file} sha1)
        list(APPEND file_sha1s ${sha1})
    endforeach()
    list(SORT file_sha1s)
    list(JOIN file_sha1s "" file_sha1s)
    string(SHA1 verification_code "${file_sha1s}")
    string(JSON described_code GET "${described}" packageVerificationCode packageVerificationCodeValue)
    if(NOT described_code STREQUAL verification_code)
        message(SEND_ERROR "${name}.spdx.json gives the verification code '${described_code}', not '${verification_code}'")
    endif()
    if(beside_PROGRAM)
        set(named "")
        string(JSON count LENGTH "${document}" packages)
        foreach(index RANGE 1 ${count})
            math(EXPR index "${index} - 1")
            string(JSON package_name GET "${document}" packages ${index} name)
            string(JSON package_version ERROR_VARIABLE no_version GET "${document}" packages ${index} versionInfo)
            if(no_version)
                set(package_version "")
            endif()
            list(APPEND named "${package_name} ${package_version}")
        endforeach()
        set(compiler_named "${named}")
        list(FILTER compiler_named INCLUDE REGEX "^${spdx_compiler} ")
        if(NOT compiler_named OR NOT "${spdx_c_library}" IN_LIST named)
            message(SEND_ERROR "${name}.spdx.json names '${named}', not the compiler ${spdx_compiler} and the "
                "C library '${spdx_c_library}' that built its program")
        endif()
    endif()
    check_cyclonedx(${package} ${root} "${beside_PROGRAM}" "${held}")
endfunction()

# Checks PACKAGE.cdx.json as check_beside does the SPDX document: the package that it is of, by name,
# file name, version and SHA-256, an application if it holds the program and a library otherwise; its
# files, each with its SHA-1 and SHA-256; and for the program, the machine, the compiler in its
# formulation, and the C library that the program depends on (none that SPDX documents know by no
# name).
function(check_cyclonedx package root program held)
    get_filename_component(name ${package} NAME)
    file(READ ${package}.cdx.json bom)
    string(JSON format GET "${bom}" bomFormat)
    string(JSON format_version GET "${bom}" specVersion)
    string(JSON subject GET "${bom}" metadata component)
    set(file_name "")
    string(JSON count LENGTH "${subject}" properties)
    foreach(index RANGE 1 ${count})
        math(EXPR index "${index} - 1")
        string(JSON property GET "${subject}" properties ${index} name)
        if(property STREQUAL "newmain:package-file-name")
            string(JSON file_name GET "${subject}" properties ${index} value)
        endif()
    endforeach()
    string(JSON hashes GET "${subject}" hashes)
    hash_of(described_sha256 "${hashes}" alg content SHA-256)
    string(JSON described_version GET "${subject}" version)
    file(SHA256 ${package} sha256)
    if(NOT format STREQUAL "CycloneDX" OR NOT format_version STREQUAL "1.6" OR NOT file_name STREQUAL name
            OR NOT described_sha256 STREQUAL sha256 OR NOT described_version STREQUAL version)
        message(SEND_ERROR "${name}.cdx.json is a ${format} ${format_version} document of ${file_name}, version "
            "${described_version}, of SHA-256 ${described_sha256}: not a CycloneDX 1.6 one of this package")
    endif()
    set(described_files "")
    set(library_named "")
    string(JSON count LENGTH "${bom}" components)
    foreach(index RANGE 1 ${count})
        math(EXPR index "${index} - 1")
        string(JSON component GET "${bom}" components ${index})
        string(JSON type GET "${component}" type)
        string(JSON component_name GET "${component}" name)
        if(type STREQUAL "library")
            string(JSON library_version ERROR_VARIABLE no_version GET "${component}" version)
            if(no_version)
                set(library_version "")
            endif()
            set(library_named "${component_name} ${library_version}")
            continue()
        endif()
        list(APPEND described_files ${component_name})
        string(JSON hashes GET "${component}" hashes)
        foreach(algorithm cyclonedx_algorithm IN ZIP_LISTS algorithms cyclonedx_algorithms)
            hash_of(described_hash "${hashes}" alg content ${cyclonedx_algorithm})
            check_file_hash(${name}.cdx.json ${root} ${component_name} ${algorithm} "${described_hash}")
        endforeach()
        if(component_name STREQUAL "./${program}")
            string(JSON program_reference GET "${component}" bom-ref)
            string(JSON description ERROR_VARIABLE no_description GET "${component}" description)
            check_program_said(${name}.cdx.json ${component_name} "${description}" ${root}/${program})
        endif()
    endforeach()
    list(SORT described_files)
    if(NOT held STREQUAL described_files)
        message(SEND_ERROR "${name}.cdx.json describes the files '${described_files}', the package holds '${held}'")
    endif()
    string(JSON type GET "${subject}" type)
    set(type_expected library)
    if(program)
        set(type_expected application)
    endif()
    if(NOT type STREQUAL type_expected)
        message(SEND_ERROR "${name}.cdx.json describes the package as a ${type}, not an ${type_expected}")
    endif()
    if(program)
        string(JSON compiler ERROR_VARIABLE no_compiler GET "${bom}" formulation 0 components 0 name)
        set(library_expected "${spdx_c_library}")
        if(spdx_c_library MATCHES "^NOASSERTION")
            set(library_expected "")
        else()
            # The program depends on the C library, as the document's dependencies say.
            string(JSON dependencies GET "${bom}" dependencies)
            string(JSON count LENGTH "${dependencies}")
            set(depends "")
            foreach(index RANGE 1 ${count})
                math(EXPR index "${index} - 1")
                string(JSON reference GET "${dependencies}" ${index} ref)
                if(reference STREQUAL program_reference)
                    string(JSON depends GET "${dependencies}" ${index} dependsOn)
                endif()
            endforeach()
            string(REGEX REPLACE "[ \n]" "" depends "${depends}")
            if(NOT depends STREQUAL "[\"c-library\"]")
                message(SEND_ERROR "${name}.cdx.json says that its program depends on '${depends}', not on its C library")
            endif()
        endif()
        if(NOT compiler STREQUAL spdx_compiler OR NOT library_named STREQUAL library_expected)
            message(SEND_ERROR "${name}.cdx.json names the compiler '${compiler}' and the C library "
                "'${library_named}', not ${spdx_compiler} and '${library_expected}', which built its program")
        endif()
    endif()
endfunction()
set(algorithms SHA1 SHA256)
set(cyclonedx_algorithms SHA-1 SHA-256)

# What built the program, as its SPDX documents name it: the compiler, by CMake's id; the C library that
# the build detected, by its own name and version where SPDX documents know one, and by none otherwise.
set(spdx_compiler_of_GNU GCC)
set(spdx_compiler_of_Clang Clang)
set(spdx_c_library_of_glibc glibc)
set(spdx_c_library_of_musl musl)
set(spdx_c_library_of_windows "mingw-w64 runtime")
set(spdx_c_library_of_wasi NOASSERTION)
if(NOT DEFINED spdx_compiler_of_${COMPILER_ID} OR NOT DEFINED spdx_c_library_of_${C_LIBRARY})
    message(FATAL_ERROR "No name that SPDX documents give the compiler '${COMPILER_ID}' or the C library '${C_LIBRARY}'")
endif()
set(spdx_compiler "${spdx_compiler_of_${COMPILER_ID}}")
set(spdx_c_library "${spdx_c_library_of_${C_LIBRARY}} ${C_LIBRARY_VERSION}")

# What another project needs to use f, as the tarball and newmain-dev hold them under their prefix.
set(development_files include/newmain/file.h share/cmake/newmain/newmain-config.cmake
    share/cmake/newmain/newmain-config-version.cmake share/cmake/newmain/newmain-targets.cmake
    share/pkgconfig/newmain.pc)

# Checks an RPM package's name, version, licence and what the distributions expect of its header, its
# changelog, whose newest entry must be this version's, and the folders that it owns, which must be
# those given, its own, and no folder that other packages share; sets rpm_fields, rpm_provides (a line
# each, as rpm lists them) and rpm_requires (a list) for the caller's own checks.
function(check_rpm_fields package name)
    newmain_package_tool(NEWMAIN_RPM rpm "rpm reads ${package}")
    set(query ${NEWMAIN_RPM} -qp ${made_in}/${package})
    execute_process(COMMAND ${query} --queryformat
            "Name: %{NAME}\nVersion: %{VERSION}\nRelease: %{RELEASE}\nArch: %{ARCH}\nLicense: %{LICENSE}\nSummary: %{SUMMARY}\nGroup: %{GROUP}\nPackager: %{PACKAGER}\nPrefixes: %{PREFIXES}\nDescription: %{DESCRIPTION}\n"
        OUTPUT_VARIABLE fields ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    foreach(field "Name: ${name}" "Version: ${version}" "Release: [1-9][0-9]*" "License: MIT" "Summary: [^\n]+"
            "Group: [A-Z][^\n]+" "Packager: [^\n<]+ <[^\n@> ]+@[^\n> ]+>" "Prefixes: \\(none\\)"
            "Description: [^\n]+")
        if(NOT fields MATCHES "(^|\n)${field}\n")
            message(SEND_ERROR "${package} has no field matching '${field}':\n${fields}")
        endif()
    endforeach()
    execute_process(COMMAND ${query} --changelog OUTPUT_VARIABLE changelog ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "^[^\n]*" newest_entry "${changelog}")
    if(NOT newest_entry MATCHES "^\\* [A-Z][a-z][a-z] [A-Z][a-z][a-z] [ 0-9][0-9] [0-9]+ [^\n]+ - ${version}-[0-9]+$")
        message(SEND_ERROR "${package}: the changelog's newest entry is '${newest_entry}', not ${version}'s")
    endif()
    # The newest entry says, word for word, what the project's changelog says of the release.
    string(REGEX MATCH "^[^\n]*\n(([^\n]+\n)*)" rpm_entry "${changelog}\n")
    string(REGEX REPLACE "(^|\n)- " "\\1" rpm_words "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "[^ \n]+" rpm_words "${rpm_words}")
    file(READ ${CHANGELOG} project_changelog)
    string(REGEX MATCH "^[^\n]*\n\n(.*)\n\n -- " project_entry "${project_changelog}")
    string(REGEX REPLACE "\n\n -- .*" "" project_words "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "(^|\n)  \\* " "\\1" project_words "${project_words}")
    string(REGEX MATCHALL "[^ \n]+" project_words "${project_words}")
    if(NOT rpm_words STREQUAL project_words)
        message(SEND_ERROR "${package}: the changelog's newest entry says '${rpm_words}', where "
            "packaging/changelog says '${project_words}'")
    endif()
    execute_process(COMMAND ${query} --queryformat "[%{FILEMODES:perms} %{FILENAMES}\n]"
        OUTPUT_VARIABLE entries ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "(^|\n)d[^ ]* [^\n]+" folders "${entries}")
    list(TRANSFORM folders REPLACE "^\n?d[^ ]* " "")
    list(SORT folders)
    set(own_folders ${ARGN})
    list(SORT own_folders)
    if(NOT folders STREQUAL own_folders)
        message(SEND_ERROR "${package} owns the folders '${folders}', where it should own '${own_folders}' alone")
    endif()
    execute_process(COMMAND ${query} --provides OUTPUT_VARIABLE provides ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${query} --requires OUTPUT_VARIABLE requires ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" requires "${requires}")
    set(rpm_provides "${provides}" PARENT_SCOPE)
    set(rpm_requires "${requires}" PARENT_SCOPE)
    set(rpm_fields "${fields}" PARENT_SCOPE)
endfunction()

# Checks a Debian package's fields and its changelog, whose newest entry must be this version's.
function(check_debian_fields package expected_fields root)
    file(GLOB changelog ${root}/usr/share/doc/*/changelog.gz)
    execute_process(COMMAND gzip -dc ${changelog} OUTPUT_VARIABLE changelog COMMAND_ERROR_IS_FATAL ANY)
    if(NOT changelog MATCHES "^newmain \\(${version}\\) ")
        string(REGEX MATCH "^[^\n]*" newest_entry "${changelog}")
        message(SEND_ERROR "${package}: the changelog's newest entry is '${newest_entry}', not ${version}'s")
    endif()
    newmain_package_tool(NEWMAIN_DPKG_DEB dpkg "dpkg-deb reads ${package}")
    execute_process(COMMAND ${NEWMAIN_DPKG_DEB} -f ${made_in}/${package} OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND expected_fields "Version: ${version}" "Source: newmain"
        "Maintainer: [^\n<]+ <[^\n@> ]+@[^\n> ]+>" "Description: [^\n]+\n [^\n]+")
    foreach(field IN LISTS expected_fields)
        if(NOT fields MATCHES "(^|\n)${field}\n")
            message(SEND_ERROR "${package} has no field matching '${field}':\n${fields}")
        endif()
    endforeach()
    set(fields "${fields}" PARENT_SCOPE)
endfunction()

foreach(package IN LISTS made)
    set(root ${SCRATCH}/unpacked/${package})
    newmain_unpack_package(${made_in}/${package} ${root})
    newmain_package_kind(kind ${package})
    if(kind STREQUAL "debian")
        if(package MATCHES "^newmain-dev_")
            # newmain-dev: the development files, for every machine, depending on nothing.
            check_debian_fields(${package} "Package: newmain-dev;Architecture: all;Section: libdevel" ${root})
            if(fields MATCHES "(^|\n)Depends:")
                message(SEND_ERROR "${package} has dependencies:\n${fields}")
            endif()
            list(TRANSFORM development_files PREPEND usr/ OUTPUT_VARIABLE development_debian_files)
            check_contents(${package} ${root} usr/share/doc/newmain-dev/copyright
                usr/share/doc/newmain-dev/changelog.gz ${development_debian_files})
            check_beside(${made_in}/${package} ${root})
        else()
            # newmain: the program, its manual page and Debian's files; its dependencies are those of its
            # machine's C library, in Debian's own name for it.
            set(program_fields "Package: newmain" "Section: utils")
            if(SANITIZED)
                list(APPEND program_fields "Depends: ([^\n]+, )?libc6 \\(>= [0-9.]+\\)(, [^\n]+)?")
            elseif(NOT STATIC)
                list(APPEND program_fields "Depends: libc6 \\(>= [0-9.]+\\)")
            endif()
            check_debian_fields(${package} "${program_fields}" ${root})
            # Its architecture, in its control file and its name, is the program's machine.
            string(REGEX MATCH "(^|\n)Architecture: ([^\n]*)" architecture "${fields}")
            check_machine_name("${package}'s control file" "${CMAKE_MATCH_2}" ${root}/usr/bin/newmain)
            string(REGEX REPLACE "^.*_([^_]+)\\.deb$" "\\1" architecture ${package})
            check_machine_name("${package}'s name" "${architecture}" ${root}/usr/bin/newmain)
            set(debian_files usr/share/doc/newmain/changelog.gz usr/share/man/man1/newmain.1.gz)
            if(STATIC)
                list(APPEND debian_files usr/share/lintian/overrides/newmain)
                if(fields MATCHES "(^|\n)Depends:")
                    message(SEND_ERROR "${package} is of a static program, yet has dependencies:\n${fields}")
                endif()
            endif()
            check_contents(${package} ${root} usr/share/doc/newmain/copyright PROGRAM usr/bin/newmain ${debian_files})
            check_beside(${made_in}/${package} ${root} PROGRAM usr/bin/newmain)
        endif()
    elseif(kind STREQUAL "rpm")
        list(TRANSFORM development_files PREPEND usr/ OUTPUT_VARIABLE development_rpm_files)
        if(package MATCHES "^newmain-devel-")
            # newmain-devel: the development files, for every machine, which pkg-config's users find by
            # its module's name, needing only pkg-config itself.
            check_rpm_fields(${package} newmain-devel /usr/include/newmain /usr/share/cmake/newmain
                /usr/share/licenses/newmain-devel)
            if(NOT rpm_fields MATCHES "\nArch: noarch\n")
                message(SEND_ERROR "${package} is for one machine, not every one:\n${rpm_fields}")
            endif()
            if(NOT rpm_provides MATCHES "(^|\n)pkgconfig\\(newmain\\) = ${version}\n")
                message(SEND_ERROR "${package} does not provide pkgconfig(newmain) = ${version}:\n${rpm_provides}")
            endif()
            set(needs "${rpm_requires}")
            list(FILTER needs EXCLUDE REGEX "^(rpmlib\\(.*|/usr/bin/pkg-config)$")
            if(needs)
                message(SEND_ERROR "${package} needs '${needs}', where it needs nothing but pkg-config")
            endif()
            check_contents(${package} ${root} usr/share/licenses/newmain-devel/LICENSE ${development_rpm_files})
            check_beside(${made_in}/${package} ${root})
        else()
            # newmain: the program and its manual page, for its machine, needing what its C library
            # provides (nothing, for a static program).
            check_rpm_fields(${package} newmain /usr/share/licenses/newmain)
            string(REGEX MATCH "\nArch: ([^\n]*)" architecture "${rpm_fields}")
            check_machine_name("${package}'s header" "${CMAKE_MATCH_1}" ${root}/usr/bin/newmain)
            string(REGEX REPLACE "^.*\\.([^.]+)\\.rpm$" "\\1" architecture ${package})
            check_machine_name("${package}'s name" "${architecture}" ${root}/usr/bin/newmain)
            set(libraries "${rpm_requires}")
            list(FILTER libraries INCLUDE REGEX "^lib")
            if(STATIC AND libraries)
                message(SEND_ERROR "${package} is of a static program, yet needs '${libraries}'")
            elseif(NOT STATIC AND NOT libraries MATCHES "(^|;)libc\\.so\\.")
                message(SEND_ERROR "${package} does not need the C library, but '${rpm_requires}'")
            endif()
            check_contents(${package} ${root} usr/share/licenses/newmain/LICENSE PROGRAM usr/bin/newmain
                usr/share/man/man1/newmain.1.gz)
            check_beside(${made_in}/${package} ${root} PROGRAM usr/bin/newmain)
        endif()
    elseif(kind STREQUAL "oci")
        # An image of the program and its license alone, for the program's machine, which its
        # configuration names and starts.
        newmain_unpack_image(${made_in}/${package} ${SCRATCH}/layouts/${package} config layer)
        string(JSON architecture GET "${config}" architecture)
        check_machine_name("${package}'s configuration" "${architecture}" ${root}/${CPACK_NEWMAIN_PROGRAM})
        check_stripped_install(${package} bin/${CPACK_NEWMAIN_PROGRAM} ${root}/${CPACK_NEWMAIN_PROGRAM})
        check_contents(${package} ${root} LICENSE PROGRAM ${CPACK_NEWMAIN_PROGRAM})
        check_beside(${made_in}/${package} ${root} PROGRAM ${CPACK_NEWMAIN_PROGRAM})
    else()
        # An archive holds one folder, named for it, and its files in that.
        file(GLOB at_root RELATIVE ${root} ${root}/*)
        if(NOT at_root STREQUAL CPACK_PACKAGE_FILE_NAME)
            message(SEND_ERROR "${package} holds '${at_root}' at its root, where it should hold one folder, "
                "${CPACK_PACKAGE_FILE_NAME}, and its files in that (CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY, "
                "in cmake/cpack_project_config.cmake)")
            continue()
        endif()
        set(top ${root}/${CPACK_PACKAGE_FILE_NAME})
        if(CPACK_NEWMAIN_ARCHIVE_COMPONENTS STREQUAL "newmain_beside")
            # The program with its license beside it.
            file(GLOB license RELATIVE ${top} ${top}/LICENSE*)
            set(program ${CPACK_NEWMAIN_PROGRAM})
            set(held ${license})
        else()
            set(program bin/${CPACK_NEWMAIN_PROGRAM})
            set(held share/doc/newmain/LICENSE share/man/man1/newmain.1.gz ${development_files})
            check_stripped_install(${package} ${program} ${top}/${program})
        endif()
        check_contents(${package} ${top} ${held} PROGRAM ${program})
        check_beside(${made_in}/${package} ${root} PROGRAM ${CPACK_PACKAGE_FILE_NAME}/${program})
        # Its name says the program's machine first: a GNU machine name, or Windows' win32 or win64.
        if(package MATCHES "^${CPACK_PACKAGE_NAME}-${version}-([^-.]+)")
            check_machine_name("${package}'s name" ${CMAKE_MATCH_1} ${top}/${program})
        else()
            message(SEND_ERROR "${package}'s name is not ${CPACK_PACKAGE_NAME}-${version}- and its machine")
        endif()
        # Whoever built it, every entry of an archive belongs to root, by name or by number (a ZIP's).
        execute_process(COMMAND ${CMAKE_COMMAND} -E tar tvf ${made_in}/${package} OUTPUT_VARIABLE entries
            COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL "[^\n]+" entries "${entries}")
        list(FILTER entries EXCLUDE REGEX "^[^ ]+ +[0-9]+ +(root|0) +(root|0) ")
        if(entries)
            message(SEND_ERROR "${package} has entries that root does not own:\n${entries}")
        endif()
    endif()
endforeach()

# The manual page names where the packages put what it speaks of: each absolute path that it names is a
# file of the Debian (or RPM) packages, and each that it names under a prefix (include/..., say) a file
# of the tarball.
function(check_manual_page package root roots)
    execute_process(COMMAND gzip -dc ${root}/${manual_page} OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "(^|[ \n])/?[A-Za-z0-9_.]+/[A-Za-z0-9_./]*[A-Za-z0-9_]" named "${text}")
    foreach(path IN LISTS named)
        string(STRIP "${path}" path)
        string(REGEX MATCH "^/" absolute "${path}")
        newmain_package_kind(kind "${package}")
        string(REGEX MATCH "^(debian|rpm)$" system_package "${kind}")
        if((absolute AND system_package) OR (NOT absolute AND NOT system_package))
            set(found FALSE)
            foreach(each_root IN LISTS roots)
                if(EXISTS ${each_root}/${path})
                    set(found TRUE)
                endif()
            endforeach()
            if(NOT found)
                message(SEND_ERROR "The manual page in ${package} names ${path}, which no package made here holds there")
            endif()
        endif()
    endforeach()
endfunction()
foreach(package IN LISTS made)
    set(root ${SCRATCH}/unpacked/${package})
    newmain_package_kind(kind ${package})
    if(kind MATCHES "^(debian|rpm)$" AND EXISTS ${root}/usr/share/man)
        set(manual_page usr/share/man/man1/newmain.1.gz)
        get_filename_component(extension ${package} LAST_EXT)
        file(GLOB system_roots LIST_DIRECTORIES true ${SCRATCH}/unpacked/*${extension})
        check_manual_page(${package} ${root} "${system_roots}")
    elseif(EXISTS ${root}/${CPACK_PACKAGE_FILE_NAME}/share/man)
        set(manual_page share/man/man1/newmain.1.gz)
        check_manual_page(${package} ${root}/${CPACK_PACKAGE_FILE_NAME} ${root}/${CPACK_PACKAGE_FILE_NAME})
    endif()
endforeach()

# The source package: the sources, without version control data or build trees.
if(RPM)
    return()
endif()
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
