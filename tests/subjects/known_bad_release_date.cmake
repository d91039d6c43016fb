# A known-bad reading of a changelog's date, in place of cmake/release_date.cmake for the check of the
# manual page's date: it numbers the months from 0, so that January is month 00.
function(newmain_release_date variable changelog)
    file(STRINGS ${changelog} signatures REGEX "^ -- ")
    list(GET signatures 0 newest)
    string(REGEX MATCH ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " date "${newest}")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
    string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
    set(${variable} ${year}-${month}-${day} PARENT_SCOPE)
endfunction()
