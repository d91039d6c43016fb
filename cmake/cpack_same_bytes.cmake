# Run by CPack on the packages it has made: makes each one again from its own files, owned by root,
# with the modes that a umask of 022 gives and the release's time alone, so that who builds it, and
# when, does not count. The tarball and the Debian package need only what every Debian system has
# (GNU tar, gzip, dpkg-deb); the ZIP, made for Windows, needs bsdtar.
cmake_policy(VERSION 3.25)

set(time $ENV{SOURCE_DATE_EPOCH})
# Neither the builder's time zone nor language may reach a package: a ZIP entry's time is written as
# local time, and names are sorted as the language sorts them.
set(ENV{TZ} UTC0)
set(ENV{LC_ALL} C)

# Stops the packaging, naming what to install.
function(require tool debian_package why)
    if(NOT tool)
        message(FATAL_ERROR "${why}: install ${debian_package}")
    endif()
endfunction()

# Unpacks package into a fresh folder and gives its files the same modes and time, whoever unpacked it.
function(unpack package command folder)
    file(REMOVE_RECURSE "${folder}")
    file(MAKE_DIRECTORY "${folder}")
    execute_process(COMMAND ${command} WORKING_DIRECTORY "${folder}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND chmod -R u=rwX,go=rX "${folder}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND find "${folder}" -exec touch -h -d @${time} {} + COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(unpacked "${package}.files")
    if(package MATCHES "\\.tar\\.gz$")
        require("${CPACK_NEWMAIN_GNU_TAR}" tar "GNU tar makes ${package} the same for every builder")
        unpack("${package}" "${CPACK_NEWMAIN_GNU_TAR};-xf;${package}" "${unpacked}")
        file(GLOB top_level RELATIVE "${unpacked}" "${unpacked}/*")
        # GNU tar's own format: unlike pax, it records no time but the one given.
        execute_process(
            COMMAND "${CPACK_NEWMAIN_GNU_TAR}" --create --format=gnu --sort=name --owner=root:0 --group=root:0
                --mtime=@${time} --file=- ${top_level}
            COMMAND gzip -9n
            WORKING_DIRECTORY "${unpacked}" OUTPUT_FILE "${package}" COMMAND_ERROR_IS_FATAL ANY)
    elseif(package MATCHES "\\.deb$")
        require("${CPACK_NEWMAIN_DPKG_DEB}" dpkg "dpkg-deb is needed to make ${package}")
        unpack("${package}" "${CPACK_NEWMAIN_DPKG_DEB};--raw-extract;${package};." "${unpacked}")
        file(REMOVE "${package}")
        # gzip, as CPack compresses the members: its bytes do not depend on how many cores compress them.
        execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${time}
                "${CPACK_NEWMAIN_DPKG_DEB}" --root-owner-group -Zgzip -z9 --build "${unpacked}" "${package}"
            OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    elseif(package MATCHES "\\.zip$")
        require("${CPACK_NEWMAIN_BSDTAR}" libarchive-tools "bsdtar makes ${package} the same for every builder")
        unpack("${package}" "${CPACK_NEWMAIN_BSDTAR};-xf;${package}" "${unpacked}")
        # Written from a full description of each entry, so that no file's time of access or change,
        # which ZIP's extra fields can hold, reaches it.
        file(GLOB_RECURSE names LIST_DIRECTORIES true RELATIVE "${unpacked}" "${unpacked}/*")
        list(SORT names)
        set(description "#mtree\n")
        foreach(name IN LISTS names)
            if(NOT name MATCHES "^[A-Za-z0-9._/+-]+$")
                message(FATAL_ERROR "${package} has an entry named '${name}', which this script cannot describe")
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
        file(REMOVE "${package}")
        execute_process(COMMAND "${CPACK_NEWMAIN_BSDTAR}" -c --format zip -f "${package}" @.description
            WORKING_DIRECTORY "${unpacked}" COMMAND_ERROR_IS_FATAL ANY)
    else()
        message(FATAL_ERROR "${package}: no way to make a package of this kind the same for every builder")
    endif()
    file(REMOVE_RECURSE "${unpacked}")
endforeach()
