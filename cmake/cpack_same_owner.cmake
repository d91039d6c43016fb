# Run by CPack on the archives it has made: their entries name the account that built them, so each
# archive is made again from its own entries with root as their owner, as a Debian package's are.
# Needs bsdtar (libarchive, which CPack uses too).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.(tar\\.gz|zip)$")
        continue()
    endif()
    if(NOT CPACK_NEWMAIN_BSDTAR)
        message(FATAL_ERROR "bsdtar is needed to give ${package}'s entries the same owner for every builder")
    endif()
    set(unpacked "${package}.entries")
    file(REMOVE_RECURSE "${unpacked}")
    file(MAKE_DIRECTORY "${unpacked}")
    execute_process(COMMAND "${CPACK_NEWMAIN_BSDTAR}" -xpf "${package}" -C "${unpacked}" COMMAND_ERROR_IS_FATAL ANY)
    # In name order, each entry once: an archive of components lists a folder for each that fills it.
    execute_process(COMMAND "${CPACK_NEWMAIN_BSDTAR}" -tf "${package}" OUTPUT_VARIABLE entries COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" entries "${entries}")
    list(REMOVE_DUPLICATES entries)
    list(SORT entries)
    list(JOIN entries "\n" entries)
    file(WRITE "${unpacked}.list" "${entries}\n")
    if(package MATCHES "\\.zip$")
        set(format --format zip)
    else()
        # gzip's header would otherwise carry the time of this run.
        set(format --format paxr -z --options gzip:!timestamp)
    endif()
    execute_process(COMMAND "${CPACK_NEWMAIN_BSDTAR}" -c ${format} --uid 0 --gid 0 --uname root --gname root
            --no-recursion -T "${unpacked}.list" -f "${package}"
        WORKING_DIRECTORY "${unpacked}" COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${unpacked}" "${unpacked}.list")
endforeach()
