# Run by CPack on the packages it has made: an archive's entries name the account that built it, and
# a Debian package's members carry the modes that the builder's umask gave them. Each package is made
# again from its own entries, described in full (owner root, mode, the release's time and nothing of
# the files' other times), so that who builds it, and when, does not count. Needs bsdtar (libarchive,
# which CPack uses too), which reads the description as an mtree file.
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
    execute_process(COMMAND "${CPACK_NEWMAIN_BSDTAR}" -tf "${package}" OUTPUT_VARIABLE names COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" names "${names}")
    if(NOT package MATCHES "\\.deb$")
        # In name order, each entry once: an archive of components lists a folder for each that fills it.
        list(REMOVE_DUPLICATES names)
        list(SORT names)
    endif()

    set(description "#mtree\n")
    foreach(name IN LISTS names)
        if(NOT name MATCHES "^[A-Za-z0-9._/+-]+$")
            message(FATAL_ERROR "${package} has an entry named '${name}', which this script cannot describe")
        endif()
        set(path "${unpacked}/${name}")
        if(IS_DIRECTORY "${path}")
            set(kind "type=dir mode=0755")
        elseif(IS_SYMLINK "${path}")
            message(FATAL_ERROR "${package} holds a symbolic link, ${name}, which this script cannot describe")
        else()
            # Files that anyone may run keep that right; the staged files' modes were set before packing.
            execute_process(COMMAND test -x "${path}" RESULT_VARIABLE not_executable)
            if(not_executable OR package MATCHES "\\.deb$")
                set(kind "type=file mode=0644")
            else()
                set(kind "type=file mode=0755")
            endif()
        endif()
        string(REGEX REPLACE "/$" "" name "${name}")
        string(APPEND description "${name} ${kind} uid=0 gid=0 uname=root gname=root time=$ENV{SOURCE_DATE_EPOCH}.0\n")
    endforeach()
    file(WRITE "${unpacked}/.description" "${description}")
    execute_process(COMMAND "${CPACK_NEWMAIN_BSDTAR}" -c ${format} -f "${package}" @.description
        WORKING_DIRECTORY "${unpacked}" COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${unpacked}")
endforeach()
