# Run by CPack on the files it is about to package: gives them the modes that a umask of 022 would,
# whatever the builder's umask was, so that it cannot change the packages.
if(CMAKE_HOST_UNIX)
    execute_process(COMMAND chmod -R u=rwX,go=rX "${CPACK_TEMPORARY_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY)
endif()
