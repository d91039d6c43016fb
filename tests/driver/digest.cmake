# The digest of the driver's sources: the SHA-256 of each file of its folder that the build reads (its
# C++ sources, headers and CMakeLists.txt), by name, in order. The driver's build compiles it into the
# driver (--made-from prints it), and driver.made_from_its_sources holds that to the sources as they
# are, so that a driver built from other sources than these fails.
#   newmain_driver_digest(<variable> <folder>)
#   cmake -D FOLDER=dir -D OUTPUT=file -P digest.cmake    (writes the header that holds it)
function(newmain_driver_digest variable folder)
    file(GLOB files RELATIVE ${folder} ${folder}/*.cpp ${folder}/*.h ${folder}/CMakeLists.txt)
    list(SORT files)
    set(each "")
    foreach(file IN LISTS files)
        file(SHA256 ${folder}/${file} hash)
        string(APPEND each "${hash}  ${file}\n")
    endforeach()
    string(SHA256 digest "${each}")
    set(${variable} ${digest} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    newmain_driver_digest(digest ${FOLDER})
    file(WRITE ${OUTPUT}.new "// Written by digest.cmake as the driver is built: the digest of its sources.\n"
        "#define NEWMAIN_DRIVER_DIGEST \"${digest}\"\n")
    file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
    file(REMOVE ${OUTPUT}.new)
endif()
