# newmain embedded with add_subdirectory in a parent project (embedding/) that has a greeting target of
# its own and no GoogleTest: the parent configures, builds and installs with none of newmain's tests,
# packages or programs, unless it asks for newmain's install, which then comes with its program.
if(NOT CMAKE_CROSSCOMPILING AND NEWMAIN_TEST_OTHER_BUILDS)
    set(embedding_tests embedding.as_subdirectory embedding.installs_newmain_on_request)
    set(embedding_installs OFF ON)
    foreach(name install IN ZIP_LISTS embedding_tests embedding_installs)
        set(tree ${CMAKE_CURRENT_BINARY_DIR}/${name})
        add_test(NAME ${name}
            COMMAND ${CMAKE_CTEST_COMMAND} -C Release --build-and-test ${CMAKE_CURRENT_SOURCE_DIR}/embedding ${tree}
                --build-generator ${CMAKE_GENERATOR} --build-noclean
                --build-options ${this_toolchain} -DCMAKE_BUILD_TYPE=Release -DNEWMAIN_SOURCE_DIR=${PROJECT_SOURCE_DIR}
                    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DNEWMAIN_INSTALL=${install}
                --test-command ${CMAKE_COMMAND} -DTREE=${tree} -DRELEASE_FOLDER=${release_folder}
                    -DNEWMAIN_INSTALL=${install}
                    -P ${CMAKE_CURRENT_SOURCE_DIR}/embedding/check.cmake)
        set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    endforeach()
endif()
