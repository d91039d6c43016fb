# Has a container's tools take the build's OCI image (IMAGE, in the folder PACKAGES) as a user's would:
# skopeo reads its configuration, which must start the program (/newmain) on the build's machine
# (ARCHITECTURE, as OCI names it); umoci unpacks the image that the layout's index names by the
# release's version (VERSION) into a bundle, which holds the program and its license alone; and runc
# runs it, with arguments, in a container of its own: it must end with 0 and write nothing.
# With TAMPER, as a known-bad twin, the image is a copy whose configuration names no entry point (its
# command starts /newmain in its place), and whose /newmain is TAMPER, the known-bad subject, which
# writes when its first argument says so.
#   cmake -D SKOPEO=skopeo -D UMOCI=umoci -D RUNC=runc -D PACKAGES=dir -D IMAGE=name -D VERSION=1.0.0
#         -D ARCHITECTURE=amd64 -D SCRATCH=dir [-D TAMPER=program] -P check_oci_image.cmake
# runc keeps its state in SCRATCH; as another user than root, the bundle is rootless.

cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/package_kinds.cmake)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
set(image ${PACKAGES}/${IMAGE})

# Moves file into the layout's blobs, and gives its digest and size.
function(add_blob file digest_variable size_variable)
    file(SHA256 ${file} sha256)
    file(SIZE ${file} size)
    file(RENAME ${file} ${SCRATCH}/tampered/blobs/sha256/${sha256})
    set(${digest_variable} "\"sha256:${sha256}\"" PARENT_SCOPE)
    set(${size_variable} ${size} PARENT_SCOPE)
endfunction()

if(TAMPER)
    # A layer of the known-bad subject and the license, a configuration that starts it by its command,
    # and the manifest and index that name them.
    newmain_unpack_image(${image} ${SCRATCH}/tampered config layer)
    file(MAKE_DIRECTORY ${SCRATCH}/layer)
    file(ARCHIVE_EXTRACT INPUT ${layer} DESTINATION ${SCRATCH}/layer)
    file(COPY_FILE ${TAMPER} ${SCRATCH}/layer/newmain)
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${SCRATCH}/layer.tar newmain LICENSE
        WORKING_DIRECTORY ${SCRATCH}/layer COMMAND_ERROR_IS_FATAL ANY)
    file(SHA256 ${SCRATCH}/layer.tar diff_id)
    execute_process(COMMAND gzip -n ${SCRATCH}/layer.tar COMMAND_ERROR_IS_FATAL ANY)
    add_blob(${SCRATCH}/layer.tar.gz layer_digest layer_size)
    string(JSON config REMOVE "${config}" config Entrypoint)
    string(JSON config SET "${config}" config Cmd [=[["/newmain"]]=])
    string(JSON config SET "${config}" rootfs diff_ids 0 "\"sha256:${diff_id}\"")
    file(WRITE ${SCRATCH}/config.json "${config}")
    add_blob(${SCRATCH}/config.json config_digest config_size)
    file(READ ${SCRATCH}/tampered/index.json index)
    string(JSON manifest_digest GET "${index}" manifests 0 digest)
    string(REPLACE "sha256:" "" manifest_sha256 "${manifest_digest}")
    file(READ ${SCRATCH}/tampered/blobs/sha256/${manifest_sha256} manifest)
    string(JSON manifest SET "${manifest}" config digest ${config_digest})
    string(JSON manifest SET "${manifest}" config size ${config_size})
    string(JSON manifest SET "${manifest}" layers 0 digest ${layer_digest})
    string(JSON manifest SET "${manifest}" layers 0 size ${layer_size})
    file(WRITE ${SCRATCH}/manifest.json "${manifest}")
    add_blob(${SCRATCH}/manifest.json manifest_digest manifest_size)
    string(JSON index SET "${index}" manifests 0 digest ${manifest_digest})
    string(JSON index SET "${index}" manifests 0 size ${manifest_size})
    file(WRITE ${SCRATCH}/tampered/index.json "${index}")
    set(image ${SCRATCH}/known-bad-oci.tar)
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${image} blobs index.json oci-layout
        WORKING_DIRECTORY ${SCRATCH}/tampered COMMAND_ERROR_IS_FATAL ANY)
endif()

# What skopeo reads of the image's configuration.
execute_process(COMMAND ${SKOPEO} inspect --config oci-archive:${image} OUTPUT_VARIABLE config
    ERROR_VARIABLE said RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "skopeo cannot read ${image} (exit status ${status}): ${said}")
endif()
string(JSON entry_point ERROR_VARIABLE no_entry_point GET "${config}" config Entrypoint)
string(JSON architecture GET "${config}" architecture)
string(JSON os GET "${config}" os)
if(no_entry_point OR NOT entry_point MATCHES "^\\[[ \n]*\"/newmain\"[ \n]*\\]$")
    message(SEND_ERROR "${image}'s configuration, as skopeo reads it, names no entry point that starts "
        "/newmain alone:\n${config}")
endif()
if(NOT architecture STREQUAL ARCHITECTURE OR NOT os STREQUAL "linux")
    message(SEND_ERROR "${image} is for ${os} on ${architecture}, not for linux on ${ARCHITECTURE}")
endif()

# The bundle that umoci makes of the image that the index names by the version.
execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(rootless "")
if(NOT user STREQUAL "0")
    set(rootless --rootless)
endif()
set(layout ${SCRATCH}/layout)
file(ARCHIVE_EXTRACT INPUT ${image} DESTINATION ${layout})
set(bundle ${SCRATCH}/bundle)
execute_process(COMMAND ${UMOCI} unpack ${rootless} --image ${layout}:${VERSION} ${bundle}
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "umoci cannot unpack the image ${VERSION} of ${image} (exit status ${status}): ${said}")
endif()
file(GLOB_RECURSE held LIST_DIRECTORIES false RELATIVE ${bundle}/rootfs ${bundle}/rootfs/*)
list(SORT held)
if(NOT held STREQUAL "LICENSE;newmain")
    message(SEND_ERROR "The image's file system holds '${held}', not the program and its license alone")
endif()

# Run in a container, with arguments that would make the known-bad subject write, and no terminal.
file(READ ${bundle}/config.json runtime_config)
string(JSON runtime_config SET "${runtime_config}" process terminal false)
string(JSON count LENGTH "${runtime_config}" process args)
foreach(argument writes-output --help)
    string(JSON runtime_config SET "${runtime_config}" process args ${count} "\"${argument}\"")
    math(EXPR count "${count} + 1")
endforeach()
file(WRITE ${bundle}/config.json "${runtime_config}")
string(RANDOM LENGTH 12 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 container)
execute_process(COMMAND ${RUNC} --root ${SCRATCH}/runc run --bundle ${bundle} newmain-${container}
    INPUT_FILE /dev/null OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT output STREQUAL "")
    string(JSON args GET "${runtime_config}" process args)
    message(SEND_ERROR "runc ran the image as ${args}: it ended with '${status}' and wrote '${output}', "
        "where it should end with 0 and write nothing")
endif()
