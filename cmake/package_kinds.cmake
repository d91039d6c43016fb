# The kinds of package that newmain ships, and how to handle each: the one place that knows them,
# included by CPack's scripts (cpack_same_bytes.cmake, cpack_documents.cmake) and by the package checks;
# packaging.cmake names each package that a build makes.
#   newmain_package_kind(<variable> <file>)   tarball (.tar.gz), debian (.deb), rpm (.rpm), zip (.zip) or
#                                             oci (an OCI image layout, -oci.tar); metadata for the JSON
#                                             that CPack's External generator leaves beside the image,
#                                             which is no package; fails on another
#   newmain_unpack_package(<file> <folder>)   unpacks the files that it installs into a fresh folder (an
#                                             image's: its one layer's)
#   newmain_unpack_image(<file> <folder> <config variable> <layer variable>)   unpacks an image's layout
#                                             into a fresh folder, and gives the configuration that its
#                                             index names (as JSON) and the path of its one layer
#   newmain_package_name(<variable> <file> <archive name>)   the name of what it holds: a Debian or RPM
#                                             package's own, or for an archive the name given
#   newmain_rpm_folder(<variable>)           a fresh folder for rpmbuild to work in, named in the
#                                             temporary folder, as rpmbuild cannot work under a path with
#                                             a space, which a build tree's may have
#   newmain_remake_package(<file> <time>)     makes it again from its own files, owned by root, with the
#                                             modes that a umask of 022 gives and <time> alone, so that
#                                             neither who builds it nor when counts (an RPM package is
#                                             made so by rpmbuild itself, as packaging.cmake tells it, and
#                                             an image by cpack_oci_image.cmake)
# Each takes the tools it needs from NEWMAIN_GNU_TAR (GNU tar), NEWMAIN_DPKG_DEB, NEWMAIN_RPM and NEWMAIN_BSDTAR, or
# in CPack's scripts from the same names after CPACK_, and stops, naming what to install, without one.

# Sets tool to the path that the variable named tool, or CPACK_ and that name, holds, or stops, naming
# the Debian package to install.
macro(newmain_package_tool tool debian_package why)
    if(NOT ${tool})
        set(${tool} "${CPACK_${tool}}")
    endif()
    if(NOT ${tool})
        message(FATAL_ERROR "${why}: install ${debian_package}")
    endif()
endmacro()

function(newmain_package_kind variable file)
    if(file MATCHES "\\.tar\\.gz$")
        set(${variable} tarball PARENT_SCOPE)
    elseif(file MATCHES "\\.deb$")
        set(${variable} debian PARENT_SCOPE)
    elseif(file MATCHES "\\.rpm$")
        set(${variable} rpm PARENT_SCOPE)
    elseif(file MATCHES "\\.zip$")
        set(${variable} zip PARENT_SCOPE)
    elseif(file MATCHES "-oci\\.tar$")
        set(${variable} oci PARENT_SCOPE)
    elseif(file MATCHES "\\.json$")
        set(${variable} metadata PARENT_SCOPE)
    else()
        message(FATAL_ERROR "${file}: newmain ships no package of this kind")
    endif()
endfunction()

function(newmain_unpack_package file folder)
    newmain_package_kind(kind "${file}")
    file(REMOVE_RECURSE "${folder}")
    file(MAKE_DIRECTORY "${folder}")
    if(kind STREQUAL "debian")
        newmain_package_tool(NEWMAIN_DPKG_DEB dpkg "dpkg-deb unpacks ${file}")
        execute_process(COMMAND "${NEWMAIN_DPKG_DEB}" --extract "${file}" "${folder}" COMMAND_ERROR_IS_FATAL ANY)
    elseif(kind STREQUAL "oci")
        newmain_unpack_image("${file}" "${folder}.layout" config layer)
        file(ARCHIVE_EXTRACT INPUT "${layer}" DESTINATION "${folder}")
        file(REMOVE_RECURSE "${folder}.layout")
    else()
        # CMake's libarchive reads an RPM package's payload too.
        file(ARCHIVE_EXTRACT INPUT "${file}" DESTINATION "${folder}")
    endif()
endfunction()

function(newmain_unpack_image file layout config_variable layer_variable)
    file(REMOVE_RECURSE "${layout}")
    file(ARCHIVE_EXTRACT INPUT "${file}" DESTINATION "${layout}")
    file(READ "${layout}/index.json" index)
    string(JSON manifest GET "${index}" manifests 0 digest)
    string(REPLACE ":" "/" manifest "${manifest}")
    file(READ "${layout}/blobs/${manifest}" manifest)
    string(JSON config GET "${manifest}" config digest)
    string(REPLACE ":" "/" config "${config}")
    file(READ "${layout}/blobs/${config}" config)
    string(JSON layer GET "${manifest}" layers 0 digest)
    string(REPLACE ":" "/" layer "${layer}")
    set(${config_variable} "${config}" PARENT_SCOPE)
    set(${layer_variable} "${layout}/blobs/${layer}" PARENT_SCOPE)
endfunction()

function(newmain_package_name variable file archive_name)
    newmain_package_kind(kind "${file}")
    set(name "${archive_name}")
    if(kind STREQUAL "debian")
        newmain_package_tool(NEWMAIN_DPKG_DEB dpkg "dpkg-deb reads ${file}")
        execute_process(COMMAND "${NEWMAIN_DPKG_DEB}" --field "${file}" Package
            OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    elseif(kind STREQUAL "rpm")
        newmain_package_tool(NEWMAIN_RPM rpm "rpm reads ${file}")
        execute_process(COMMAND "${NEWMAIN_RPM}" -qp --queryformat %{NAME} "${file}"
            OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set(${variable} "${name}" PARENT_SCOPE)
endfunction()

function(newmain_rpm_folder variable)
    set(temporary /tmp)
    if(DEFINED ENV{TMPDIR})
        set(temporary $ENV{TMPDIR})
    endif()
    string(RANDOM LENGTH 16 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 tag)
    set(folder ${temporary}/newmain-rpm-${tag})
    if(folder MATCHES " ")
        message(FATAL_ERROR "rpmbuild cannot work in ${folder}, whose path has a space: set TMPDIR to a folder without one")
    endif()
    file(MAKE_DIRECTORY ${folder})
    set(${variable} ${folder} PARENT_SCOPE)
endfunction()

# Unpacks file as command (a list) does, into a fresh folder, and gives what it unpacked the same modes
# and time, whoever unpacked it.
function(newmain_unpack_as_made file command folder time)
    file(REMOVE_RECURSE "${folder}")
    file(MAKE_DIRECTORY "${folder}")
    execute_process(COMMAND ${command} WORKING_DIRECTORY "${folder}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND chmod -R u=rwX,go=rX "${folder}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND find "${folder}" -exec touch -h -d @${time} {} + COMMAND_ERROR_IS_FATAL ANY)
endfunction()

function(newmain_remake_package file time)
    newmain_package_kind(kind "${file}")
    # Neither the builder's time zone nor language may reach a package: a ZIP entry's time is written
    # as local time, and names are sorted as the language sorts them.
    set(ENV{TZ} UTC0)
    set(ENV{LC_ALL} C)
    set(unpacked "${file}.files")
    if(kind MATCHES "^(rpm|oci|metadata)$")
        return()
    elseif(kind STREQUAL "tarball")
        newmain_package_tool(NEWMAIN_GNU_TAR tar "GNU tar makes ${file} the same for every builder")
        newmain_unpack_as_made("${file}" "${NEWMAIN_GNU_TAR};-xf;${file}" "${unpacked}" ${time})
        file(GLOB top_level RELATIVE "${unpacked}" "${unpacked}/*")
        # GNU tar's own format: unlike pax, it records no time but the one given.
        execute_process(
            COMMAND "${NEWMAIN_GNU_TAR}" --create --format=gnu --sort=name --owner=root:0 --group=root:0
                --mtime=@${time} --file=- ${top_level}
            COMMAND gzip -9n
            WORKING_DIRECTORY "${unpacked}" OUTPUT_FILE "${file}" COMMAND_ERROR_IS_FATAL ANY)
    elseif(kind STREQUAL "debian")
        newmain_package_tool(NEWMAIN_DPKG_DEB dpkg "dpkg-deb is needed to make ${file}")
        newmain_unpack_as_made("${file}" "${NEWMAIN_DPKG_DEB};--raw-extract;${file};." "${unpacked}" ${time})
        file(REMOVE "${file}")
        # gzip, as CPack compresses the members: its bytes do not depend on how many cores compress them.
        execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${time}
                "${NEWMAIN_DPKG_DEB}" --root-owner-group -Zgzip -z9 --build "${unpacked}" "${file}"
            OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    else()
        newmain_package_tool(NEWMAIN_BSDTAR libarchive-tools "bsdtar makes ${file} the same for every builder")
        newmain_unpack_as_made("${file}" "${NEWMAIN_BSDTAR};-xf;${file}" "${unpacked}" ${time})
        # Written from a full description of each entry, so that no file's time of access or change,
        # which ZIP's extra fields can hold, reaches it.
        file(GLOB_RECURSE names LIST_DIRECTORIES true RELATIVE "${unpacked}" "${unpacked}/*")
        list(SORT names)
        set(description "#mtree\n")
        foreach(name IN LISTS names)
            if(NOT name MATCHES "^[A-Za-z0-9._/+-]+$")
                message(FATAL_ERROR "${file} has an entry named '${name}', which cannot be described here")
            endif()
            execute_process(COMMAND stat -c %a "${unpacked}/${name}" OUTPUT_VARIABLE mode
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
            if(IS_DIRECTORY "${unpacked}/${name}")
                set(type dir)
            else()
                set(type file)
            endif()
            string(APPEND description
                "${name} type=${type} mode=${mode} uid=0 gid=0 uname=root gname=root time=${time}.0\n")
        endforeach()
        file(WRITE "${unpacked}/.description" "${description}")
        file(REMOVE "${file}")
        execute_process(COMMAND "${NEWMAIN_BSDTAR}" -c --format zip -f "${file}" @.description
            WORKING_DIRECTORY "${unpacked}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
    file(REMOVE_RECURSE "${unpacked}")
endfunction()
