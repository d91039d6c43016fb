# newmain built again in scratch trees as a packager would, with this build's compiler or toolchain
# file and nothing of its presets, and checked for what the project promises however it is built:
# add_plain_build_test's CHECK_OPTIONS, checked on the program it makes. A lane that proves its own
# program alone (NEWMAIN_TEST_PLAIN_BUILDS off: those of the machines that the other lanes' toolchains
# already prove it for) leaves them out, and says so.
function(add_plain_build_test name)
    cmake_parse_arguments(PARSE_ARGV 1 plain "" "" "OPTIONS;CHECK_OPTIONS")
    if(NOT NEWMAIN_TEST_PLAIN_BUILDS)
        newmain_skipped_test(${name} "this lane proves its own program; plain builds are proven on the lanes of the other Linux machines")
        return()
    endif()
    set(tree ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_test(NAME ${name}
        COMMAND ${CMAKE_CTEST_COMMAND} -C Release --build-and-test ${PROJECT_SOURCE_DIR} ${tree}
            --build-generator ${CMAKE_GENERATOR} --build-target newmain --build-noclean
            --build-options ${this_toolchain} -DCMAKE_BUILD_TYPE=Release -DNEWMAIN_STATIC=${NEWMAIN_STATIC}
                -DNEWMAIN_BUILD_TESTING=OFF ${plain_OPTIONS}
            --test-command ${check_program_tools} -DPROGRAM=${tree}${release_folder}/newmain${CMAKE_EXECUTABLE_SUFFIX}
                ${plain_CHECK_OPTIONS} ${check_program_script})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()
add_plain_build_test(greeting.kept_with_ipo
    OPTIONS -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON
    CHECK_OPTIONS -DSYMBOL=f\(\))
add_plain_build_test(greeting.kept_with_gc_sections
    OPTIONS "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections"
        -DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections
    CHECK_OPTIONS -DSYMBOL=f\(\))
add_plain_build_test(executable.plain_build
    CHECK_OPTIONS ${imports_check} ${hardening_check})
