# Run by CPack on the packages it has made: an archive's entries name the account that built it, and
# a Debian package's members carry the modes that the builder's umask gave them. Each package is made
# again from its own entries, owned by root and with those modes set right, so that who builds it
# does not count. Needs bsdtar (libarchive, which CPack uses too).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$")
        # A Debian package is an ar archive whose members must stay in their order.
        set(format --format arbsd)
    elseif(package MATCHES "\\.zip$")
        set(format --format zip)
    elseif(package MATCHES "\\.tar\\.gz$")
        # gzip's header would otherwise carry the time of this run.
        set(format --format paxr -z --options gzip:!timestamp)
    else()
        continue()
    endif()
    if(NOT CPACK_NEWMAIN_BSDTAR)
        message(FATAL_ERROR "bsdtar is needed to make ${package} the same for every builder")
    endif()
    set(unpacked "${package}.entries")
    file(REMOVE_RECURSE "${unpacked}")
    file(MAKE_DIRECTORY "${unpacked}")
    execute_process(COMMAND "${CPACK_NEWMAIN_BSDTAR}" -xpf "${package}" -C "${unpacked}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${CPACK_NEWMAIN_BSDTAR}" -tf "${package}" OUTPUT_VARIABLE entries COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" entries "${entries}")
    if(package MATCHES "\\.deb$")
        foreach(member IN LISTS entries)
            file(CHMOD "${unpacked}/${member}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        endforeach()
    else()
        # In name order, each entry once: an archive of components lists a folder for each that fills it.
        list(REMOVE_DUPLICATES entries)
        list(SORT entries)
    endif()
    list(JOIN entries "\n" entries)
    file(WRITE "${unpacked}.list" "${entries}\n")
    execute_process(COMMAND "${CPACK_NEWMAIN_BSDTAR}" -c ${format} --uid 0 --gid 0 --uname root --gname root
            --no-recursion -T "${unpacked}.list" -f "${package}"
        WORKING_DIRECTORY "${unpacked}" COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${unpacked}" "${unpacked}.list")
endforeach()
