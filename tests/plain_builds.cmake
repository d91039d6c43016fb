# newmain built again in a scratch tree as a packager would, with this build's compiler or toolchain
# file and nothing of its presets, and with what a packager may add that could drop f, link-time
# optimisation and the removal of unused sections, both at once: the program it makes must still carry
# f, import nothing but the platform's C runtime, and be hardened as the project promises. A lane that
# proves its own program alone (NEWMAIN_TEST_OTHER_BUILDS off) leaves it out, and says so.
if(NOT NEWMAIN_TEST_OTHER_BUILDS)
    newmain_skipped_test(executable.plain_build
        "this lane proves its own program; packagers' builds are proven by the lanes of each toolchain file")
    return()
endif()
set(tree ${CMAKE_CURRENT_BINARY_DIR}/executable.plain_build)
add_test(NAME executable.plain_build
    COMMAND ${CMAKE_CTEST_COMMAND} -C Release --build-and-test ${PROJECT_SOURCE_DIR} ${tree}
        --build-generator ${CMAKE_GENERATOR} --build-target newmain --build-noclean
        --build-options ${this_toolchain} -DCMAKE_BUILD_TYPE=Release -DNEWMAIN_STATIC=${NEWMAIN_STATIC}
            -DNEWMAIN_BUILD_TESTING=OFF -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON
            "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections" -DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections
        --test-command ${check_program_tools} -DPROGRAM=${tree}${release_folder}/newmain${CMAKE_EXECUTABLE_SUFFIX}
            -DSYMBOL=f\(\) ${imports_check} ${hardening_check} ${check_program_script})
set_tests_properties(executable.plain_build PROPERTIES TIMEOUT 300)
