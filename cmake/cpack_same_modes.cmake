# Run by CPack on the files it is about to package: gives them the modes that a umask of 022 would, and
# the release's time, whatever the builder's umask was and whenever each file was made, so that neither
# can change the packages (an RPM package keeps what it is given; the others are made again after).
if(CMAKE_HOST_UNIX)
    execute_process(COMMAND chmod -R u=rwX,go=rX "${CPACK_TEMPORARY_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
        COMMAND_ERROR_IS_FATAL ANY)
endif()
