# How the checks build another project against newmain, so that it finds only the newmain it is given,
# whatever else the machine holds and whatever the caller's environment says; included by the checks'
# scripts, and by this_build.cmake for the builds that ctest makes itself.
#   apart                  a command's prefix: the command runs with the caller's PATH and HOME alone, in
#                          the C locale, so that no variable of a developer's shell (CMAKE_PREFIX_PATH,
#                          PKG_CONFIG_PATH, CPATH, CXXFLAGS, CMAKE_GENERATOR, DESTDIR...) reaches it
#   only_the_prefix_given  a setting that leaves another project's find_package no road but the prefixes
#                          that its CMAKE_PREFIX_PATH names (only_the_prefix_given.cmake says which it closes)
#   newmain_decoys(<folder> <installed>)   puts two decoys of newmain, copies of the one installed under
#                          <installed>, on every road that this process's environment gives a search, as a
#                          developer's machine might: an earlier install of the same version and greeting,
#                          which would hide a broken install, and one that greets otherwise; the roads are
#                          CMAKE_PREFIX_PATH, CMAKE_INCLUDE_PATH, newmain_DIR, newmain_ROOT, CPATH,
#                          CPLUS_INCLUDE_PATH, PKG_CONFIG_PATH, PKG_CONFIG_LIBDIR, PATH and the user's
#                          package registry (HOME). Commands run apart must find neither: it sets apart
#                          again, to the PATH and HOME that hold decoys, as a developer's shell would.

set(apart env -i "PATH=$ENV{PATH}" "HOME=$ENV{HOME}" LC_ALL=C)
set(only_the_prefix_given -DCMAKE_PROJECT_INCLUDE=${CMAKE_CURRENT_LIST_DIR}/only_the_prefix_given.cmake)

function(newmain_decoys folder installed)
    file(REMOVE_RECURSE ${folder})
    file(COPY ${installed}/ DESTINATION ${folder}/earlier)
    file(COPY ${installed}/ DESTINATION ${folder}/other)
    # Where each road leads in the decoys, laid out as the install is (a tarball's, or a Debian package's
    # under usr/).
    file(GLOB_RECURSE headers ${folder}/*.h)
    list(FILTER headers INCLUDE REGEX "/newmain/file\\.h$")
    file(GLOB_RECURSE configs ${folder}/*newmain-config.cmake)
    file(GLOB_RECURSE pc_files ${folder}/*newmain.pc)
    if(NOT headers OR NOT configs OR NOT pc_files)
        message(FATAL_ERROR "${installed} holds no whole newmain to make decoys of")
    endif()
    foreach(header IN LISTS headers)
        string(FIND "${header}" "${folder}/other/" at)
        if(at EQUAL 0)
            file(READ ${header} text)
            string(REGEX REPLACE "puts\\(\"[^\"]*\"\\)" "puts(\"A decoy's greeting\")" text "${text}")
            file(WRITE ${header} "${text}")
        endif()
    endforeach()
    list(TRANSFORM headers REPLACE "/file\\.h$" "" OUTPUT_VARIABLE header_folders)
    list(TRANSFORM configs REPLACE "/newmain-config\\.cmake$" "" OUTPUT_VARIABLE config_folders)
    list(TRANSFORM pc_files REPLACE "/newmain\\.pc$" "" OUTPUT_VARIABLE pc_folders)
    list(GET config_folders 0 config_folder)
    list(TRANSFORM config_folders REPLACE "/share/cmake/newmain$" "" OUTPUT_VARIABLE prefixes)
    # A folder of programs on PATH makes its parent a prefix that find_package searches.
    list(TRANSFORM prefixes APPEND /bin OUTPUT_VARIABLE program_folders)
    file(MAKE_DIRECTORY ${program_folders})
    foreach(list prefixes program_folders header_folders pc_folders)
        string(REPLACE ";" ":" ${list} "${${list}}")
    endforeach()
    set(ENV{CMAKE_PREFIX_PATH} "${prefixes}")
    set(ENV{newmain_ROOT} "${prefixes}")
    set(ENV{newmain_DIR} "${config_folder}")
    set(ENV{CMAKE_INCLUDE_PATH} "${header_folders}")
    set(ENV{CPATH} "${header_folders}")
    set(ENV{CPLUS_INCLUDE_PATH} "${header_folders}")
    set(ENV{PKG_CONFIG_PATH} "${pc_folders}")
    set(ENV{PKG_CONFIG_LIBDIR} "${pc_folders}")
    set(ENV{PATH} "${program_folders}:$ENV{PATH}")
    # The user's package registry: a file for each package folder, holding its path.
    set(ENV{HOME} ${folder}/home)
    foreach(registered IN LISTS config_folders)
        string(MD5 entry "${registered}")
        file(WRITE ${folder}/home/.cmake/packages/newmain/${entry} "${registered}\n")
    endforeach()
    set(apart env -i "PATH=$ENV{PATH}" "HOME=$ENV{HOME}" LC_ALL=C PARENT_SCOPE)
endfunction()
