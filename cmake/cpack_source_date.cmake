# Read by CPack as it packages: gives the archives' files the release's time unless the caller set one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_NEWMAIN_SOURCE_DATE_EPOCH)
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_NEWMAIN_SOURCE_DATE_EPOCH})
endif()
