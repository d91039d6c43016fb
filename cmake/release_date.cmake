# The release's date, from the newest entry of a changelog in Debian's format, which its signature dates
# as RFC 5322 does ("Sun, 13 Dec 2026 12:00:00 +0000"): for the manual page, and for the tests.
#   newmain_release_date(<variable> <changelog>)    sets <variable> to the date as YYYY-MM-DD
function(newmain_release_date variable changelog)
    file(STRINGS ${changelog} signatures REGEX "^ -- ")
    list(GET signatures 0 newest)
    if(NOT newest MATCHES ", ([0-9]+) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ([0-9]+) ")
        message(FATAL_ERROR "${changelog}'s newest entry is signed without a date: '${newest}'")
    endif()
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
    string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
    set(${variable} ${year}-${month}-${day} PARENT_SCOPE)
endfunction()
