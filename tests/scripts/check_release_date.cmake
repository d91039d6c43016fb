# Checks the release's date that the build gives the manual page: the date of the changelog's newest
# entry, as GNU date reads its signature, is the manual page's; and the build's reading of a changelog
# (newmain_release_date, or the known-bad one in RELEASE_DATE) gives the date of an entry signed on a
# day of each month of a year, single-digit days and the first of January among them.
#   cmake -D CHANGELOG=packaging/changelog -D MANUAL_PAGE=newmain.1 -D SCRATCH=dir
#         [-D RELEASE_DATE=script.cmake] -P check_release_date.cmake

cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)
get_filename_component(project ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
if(NOT RELEASE_DATE)
    set(RELEASE_DATE ${project}/cmake/release_date.cmake)
endif()
include(${RELEASE_DATE})

# The changelog's newest entry, as GNU date reads the time of its signature in the signature's own zone
# (POSIX writes a zone's offset from UTC the other way round).
file(STRINGS ${CHANGELOG} signatures REGEX "^ -- ")
list(GET signatures 0 newest)
if(NOT newest MATCHES ">  (.* ([+-])([0-9][0-9])([0-9][0-9]))$")
    message(FATAL_ERROR "${CHANGELOG}'s newest entry is not signed with a date and its zone: '${newest}'")
endif()
set(signed "${CMAKE_MATCH_1}")
set(offset_sign +)
if(CMAKE_MATCH_2 STREQUAL "+")
    set(offset_sign -)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env "TZ=UTC${offset_sign}${CMAKE_MATCH_3}:${CMAKE_MATCH_4}"
        date -d "${signed}" +%F
    OUTPUT_VARIABLE signed_on OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# The title line names the page, its section and its date, each on its own.
file(STRINGS ${MANUAL_PAGE} title REGEX "^\\.TH ")
if(NOT title MATCHES "^\\.TH ([^ ]+) ([^ ]+) ([^ ]+)( |$)")
    message(SEND_ERROR "The manual page ${MANUAL_PAGE} has no title line that names it, its section and its date: "
        "'${title}' (doc/newmain.1.in)")
elseif(NOT CMAKE_MATCH_1 STREQUAL "NEWMAIN" OR NOT CMAKE_MATCH_2 STREQUAL "1")
    message(SEND_ERROR "The manual page's title names the page '${CMAKE_MATCH_1}' of section '${CMAKE_MATCH_2}', "
        "not NEWMAIN of section 1, a program's: '${title}' (doc/newmain.1.in)")
elseif(NOT CMAKE_MATCH_3 STREQUAL signed_on)
    message(SEND_ERROR "The manual page's date is ${CMAKE_MATCH_3}, where the changelog's newest entry was signed "
        "on ${signed_on} ('${signed}'): cmake/release_date.cmake reads that date for doc/newmain.1.in")
endif()

# An entry of its own, for each month: on the day of the month's own number in odd months and fifteen
# days later in even ones, so that days of one digit and of two are both read.
foreach(month RANGE 1 12)
    math(EXPR day "${month} + 15 * (1 - ${month} % 2)")
    string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
    string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
    set(expected 2026-${month}-${day})
    execute_process(COMMAND date -u -R -d "${expected}T12:00:00Z" OUTPUT_VARIABLE signed
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(changelog ${SCRATCH}/changelog-${month})
    file(WRITE ${changelog} "newmain (9.8.7) unstable; urgency=medium\n\n  * An entry.\n\n"
        " -- A Maintainer <maintainer@example.org>  ${signed}\n")
    newmain_release_date(date ${changelog})
    if(NOT date STREQUAL expected)
        message(SEND_ERROR "The release's date of an entry signed '${signed}' is ${date}, not ${expected}")
    endif()
endforeach()
