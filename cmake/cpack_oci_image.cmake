# Run by CPack's External generator once it has installed the program and its license (staging): makes
# CPACK_NEWMAIN_OCI_IMAGE, an OCI image layout in one tar file, of an image made from scratch that holds
# the static program as /newmain and its license as /LICENSE, and starts the program. Its blobs are
# written here, not by a tool that reads the machine: the layer is a tar of GNU's own format (which
# records no time but the one given) owned by root, gzip'd without a name or time; the configuration,
# manifest and index are JSON in the OCI image layout's own words; so that the image is the same for
# every builder.
cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)
set(ENV{TZ} UTC0)
if(NOT CPACK_NEWMAIN_GNU_TAR)
    message(FATAL_ERROR "GNU tar makes the OCI image: install tar")
endif()
set(tar ${CPACK_NEWMAIN_GNU_TAR} --create --format=gnu --sort=name --owner=root:0 --group=root:0
    --mtime=@$ENV{SOURCE_DATE_EPOCH} --mode=u=rwX,go=rX)
set(work ${CPACK_TOPLEVEL_DIRECTORY}/oci)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/rootfs ${work}/layout/blobs/sha256)

# The program and its license, wherever the install put them under the staging folder.
file(GLOB_RECURSE staged LIST_DIRECTORIES false ${CPACK_TEMPORARY_DIRECTORY}/*)
foreach(file IN LISTS staged)
    get_filename_component(name ${file} NAME)
    if(name STREQUAL CPACK_NEWMAIN_PROGRAM OR name STREQUAL "LICENSE")
        file(COPY_FILE ${file} ${work}/rootfs/${name})
    endif()
endforeach()
if(NOT EXISTS ${work}/rootfs/${CPACK_NEWMAIN_PROGRAM} OR NOT EXISTS ${work}/rootfs/LICENSE)
    message(FATAL_ERROR "The staged install holds no program and license for the image: ${staged}")
endif()

# Writes content as a blob of the layout, and gives its digest and size.
function(add_blob file digest_variable size_variable)
    file(SHA256 ${file} sha256)
    file(SIZE ${file} size)
    file(RENAME ${file} ${work}/layout/blobs/sha256/${sha256})
    set(${digest_variable} sha256:${sha256} PARENT_SCOPE)
    set(${size_variable} ${size} PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${tar} --file=${work}/layer.tar ${CPACK_NEWMAIN_PROGRAM} LICENSE
    WORKING_DIRECTORY ${work}/rootfs COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 ${work}/layer.tar diff_id)
execute_process(COMMAND gzip -9n ${work}/layer.tar COMMAND_ERROR_IS_FATAL ANY)
add_blob(${work}/layer.tar.gz layer_digest layer_size)

string(TIMESTAMP created "%Y-%m-%dT%H:%M:%SZ" UTC)
file(WRITE ${work}/config.json "{\"created\":\"${created}\",\"architecture\":\"${CPACK_NEWMAIN_OCI_ARCHITECTURE}\",\
\"os\":\"linux\",\"config\":{\"Entrypoint\":[\"/${CPACK_NEWMAIN_PROGRAM}\"]},\
\"rootfs\":{\"type\":\"layers\",\"diff_ids\":[\"sha256:${diff_id}\"]},\
\"history\":[{\"created\":\"${created}\",\"created_by\":\"newmain's packaging (cmake/cpack_oci_image.cmake)\"}]}")
add_blob(${work}/config.json config_digest config_size)

file(WRITE ${work}/manifest.json "{\"schemaVersion\":2,\"mediaType\":\"application/vnd.oci.image.manifest.v1+json\",\
\"config\":{\"mediaType\":\"application/vnd.oci.image.config.v1+json\",\"digest\":\"${config_digest}\",\"size\":${config_size}},\
\"layers\":[{\"mediaType\":\"application/vnd.oci.image.layer.v1.tar+gzip\",\"digest\":\"${layer_digest}\",\"size\":${layer_size}}]}")
add_blob(${work}/manifest.json manifest_digest manifest_size)

# The index names the image by the release's version, as a container engine's tag.
file(WRITE ${work}/layout/index.json "{\"schemaVersion\":2,\"mediaType\":\"application/vnd.oci.image.index.v1+json\",\
\"manifests\":[{\"mediaType\":\"application/vnd.oci.image.manifest.v1+json\",\"digest\":\"${manifest_digest}\",\
\"size\":${manifest_size},\"annotations\":{\"org.opencontainers.image.ref.name\":\"${CPACK_PACKAGE_VERSION}\"}}]}\n")
file(WRITE ${work}/layout/oci-layout "{\"imageLayoutVersion\":\"1.0.0\"}\n")

set(image ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_NEWMAIN_OCI_IMAGE})
execute_process(COMMAND ${tar} --file=${image} blobs index.json oci-layout WORKING_DIRECTORY ${work}/layout
    COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES ${image})
