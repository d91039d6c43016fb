# Shows that expect_failure.cmake, on which every known-bad twin relies, tells a check that failed as it
# should from one that did not: it must pass a command that fails saying what was expected, and fail
# for one that succeeds and for one that fails saying something else.
#   cmake -P check_expect_failure.cmake

cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)

# A command that fails, saying that it cannot read the file it names, and one that succeeds.
set(fails ${CMAKE_COMMAND} -E cat /no/such/folder/file)
set(succeeds ${CMAKE_COMMAND} -E true)

# Runs expect_failure.cmake on command with the expected words, which must end as outcome says.
function(expect outcome expected)
    execute_process(COMMAND ${CMAKE_COMMAND} "-DEXPECTED=${expected}" "-DCOMMAND=${ARGN}"
            -P ${CMAKE_CURRENT_LIST_DIR}/expect_failure.cmake
        OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
    if((outcome STREQUAL "passes") AND NOT status EQUAL 0)
        message(SEND_ERROR "expect_failure.cmake fails on '${ARGN}' expected to say '${expected}':\n${said}")
    elseif((outcome STREQUAL "fails") AND status EQUAL 0)
        message(SEND_ERROR "expect_failure.cmake passes '${ARGN}', which should have said '${expected}'")
    endif()
endfunction()

expect(passes "^exit status [1-9][0-9]*: .*/no/such/folder/file" ${fails})
expect(fails "a reason of its own" ${fails})
expect(fails "" ${succeeds})
