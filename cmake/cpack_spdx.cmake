# Run by CPack on the packages it has made, after cpack_same_bytes.cmake: writes beside where each
# package goes PACKAGE.spdx.json, an SPDX 2.3 document of what the package holds and what built its
# program, and PACKAGE.spdx.json.sha256. Nothing in it depends on the builder: its time is the
# release's, and its namespace comes from the package's hash.
cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)
include(${CPACK_NEWMAIN_SOURCE_DIR}/cmake/package_kinds.cmake)

# value as a JSON string. The values here are names, versions and paths of the project's own, with no
# control characters.
function(json_string variable value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    set(${variable} "\"${value}\"" PARENT_SCOPE)
endfunction()

# Sets the member (or array index) given by the further arguments of the JSON text in the variable
# named by json_variable to the string value.
function(json_set_string json_variable value)
    json_string(quoted "${value}")
    string(JSON json SET "${${json_variable}}" ${ARGN} "${quoted}")
    set(${json_variable} "${json}" PARENT_SCOPE)
endfunction()

# Appends the JSON value to the array given by the further arguments of the JSON text in the variable
# named by json_variable.
function(json_append json_variable value)
    string(JSON length LENGTH "${${json_variable}}" ${ARGN})
    string(JSON json SET "${${json_variable}}" ${ARGN} ${length} "${value}")
    set(${json_variable} "${json}" PARENT_SCOPE)
endfunction()

# The given checksums of file, as a JSON array.
function(json_checksums variable file)
    set(checksums "[]")
    foreach(algorithm IN LISTS ARGN)
        file(${algorithm} "${file}" value)
        json_append(checksums "{\"algorithm\": \"${algorithm}\", \"checksumValue\": \"${value}\"}")
    endforeach()
    set(${variable} "${checksums}" PARENT_SCOPE)
endfunction()

# Appends to relationships that element has the relation to another.
function(relate element relation another)
    json_append(relationships
        "{\"spdxElementId\": \"${element}\", \"relationshipType\": \"${relation}\", \"relatedSpdxElement\": \"${another}\"}")
    set(relationships "${relationships}" PARENT_SCOPE)
endfunction()

# Appends to packages a package that built the program, as it names itself, its files not analysed.
function(add_builder id name version)
    set(builder "{}")
    json_set_string(builder "${id}" SPDXID)
    json_set_string(builder "${name}" name)
    if(version)
        json_set_string(builder "${version}" versionInfo)
    endif()
    json_set_string(builder NOASSERTION downloadLocation)
    string(JSON builder SET "${builder}" filesAnalyzed false)
    json_append(packages "${builder}")
    set(packages "${packages}" PARENT_SCOPE)
endfunction()

file(READ "${CPACK_NEWMAIN_LICENSE_FILE}" license_text)
string(REGEX MATCH "Copyright \\(c\\) [^\n]+" copyright "${license_text}")
json_string(copyright "${copyright}")
string(TIMESTAMP created "%Y-%m-%dT%H:%M:%SZ" UTC)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(package_file_name "${package}" NAME)
    file(SHA256 "${package}" package_sha256)

    # The files the package holds, as it installs them.
    set(unpacked "${package}.spdx-files")
    newmain_unpack_package("${package}" "${unpacked}")
    newmain_package_name(name "${package}" "${CPACK_PACKAGE_NAME}")
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${unpacked}" "${unpacked}/*")
    list(SORT files)

    # A name-based UUID of the package's hash, in RFC 4122's namespace of URLs: the same package, the
    # same namespace.
    string(UUID namespace NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "${package_sha256}" TYPE SHA1)
    set(document "{}")
    json_set_string(document "SPDX-2.3" spdxVersion)
    json_set_string(document "CC0-1.0" dataLicense)
    json_set_string(document "SPDXRef-DOCUMENT" SPDXID)
    json_set_string(document "${package_file_name}" name)
    json_set_string(document "urn:uuid:${namespace}" documentNamespace)
    string(JSON document SET "${document}" creationInfo
        "{\"created\": \"${created}\", \"creators\": [\"Tool: CMake-${CMAKE_VERSION}\"]}")
    json_set_string(document "Organization: ${CPACK_PACKAGE_VENDOR}" creationInfo creators 1)

    set(described "{}")
    json_set_string(described "SPDXRef-Package" SPDXID)
    json_set_string(described "${name}" name)
    json_set_string(described "${CPACK_PACKAGE_VERSION}" versionInfo)
    json_set_string(described "${package_file_name}" packageFileName)
    json_set_string(described "Organization: ${CPACK_PACKAGE_VENDOR}" supplier)
    json_set_string(described "NOASSERTION" downloadLocation)
    string(JSON described SET "${described}" filesAnalyzed true)
    json_checksums(checksums "${package}" SHA1 SHA256)
    string(JSON described SET "${described}" checksums "${checksums}")
    json_set_string(described "${CPACK_NEWMAIN_LICENSE}" licenseConcluded)
    json_set_string(described "${CPACK_NEWMAIN_LICENSE}" licenseDeclared)
    string(JSON described SET "${described}" copyrightText "${copyright}")

    # The package described first; what built its program, if it holds one, after it.
    set(packages "[{}]")
    set(elements "[]")
    set(relationships "[]")
    relate(SPDXRef-DOCUMENT DESCRIBES SPDXRef-Package)
    set(file_sha1s "")
    set(number 0)
    foreach(file IN LISTS files)
        math(EXPR number "${number} + 1")
        set(id "SPDXRef-File-${number}")
        set(element "{}")
        json_set_string(element "${id}" SPDXID)
        json_set_string(element "./${file}" fileName)
        json_checksums(checksums "${unpacked}/${file}" SHA1 SHA256)
        string(JSON element SET "${element}" checksums "${checksums}")
        json_set_string(element NOASSERTION licenseConcluded)
        json_set_string(element NOASSERTION copyrightText)
        json_append(elements "${element}")
        math(EXPR last_element "${number} - 1")
        relate(SPDXRef-Package CONTAINS ${id})
        file(SHA1 "${unpacked}/${file}" sha1)
        list(APPEND file_sha1s ${sha1})

        # The machine that the program is for, and what built it: its compiler, and the C library it
        # is linked with. The program lies in a folder named bin, or at the top of the package's own
        # folder; another file of its name (a static program's lintian override, say) is not it.
        get_filename_component(file_name "${file}" NAME)
        get_filename_component(folder "${file}" DIRECTORY)
        if(file_name STREQUAL CPACK_NEWMAIN_PROGRAM AND (folder MATCHES "(^|/)bin$" OR NOT folder MATCHES "/"))
            json_set_string(element "A program for ${CPACK_NEWMAIN_MACHINE}" comment)
            string(JSON elements SET "${elements}" ${last_element} "${element}")
            add_builder(SPDXRef-Compiler "${CPACK_NEWMAIN_COMPILER_NAME}" "${CPACK_NEWMAIN_COMPILER_VERSION}")
            add_builder(SPDXRef-C-library "${CPACK_NEWMAIN_C_LIBRARY_NAME}" "${CPACK_NEWMAIN_C_LIBRARY_VERSION}")
            relate(SPDXRef-Compiler BUILD_TOOL_OF ${id})
            relate(${id} ${CPACK_NEWMAIN_C_LIBRARY_LINK} SPDXRef-C-library)
        endif()
    endforeach()

    # The package verification code: the SHA-1 of the files' SHA-1s, sorted and run together.
    list(SORT file_sha1s)
    list(JOIN file_sha1s "" file_sha1s)
    string(SHA1 verification_code "${file_sha1s}")
    string(JSON described SET "${described}" packageVerificationCode
        "{\"packageVerificationCodeValue\": \"${verification_code}\"}")

    string(JSON packages SET "${packages}" 0 "${described}")
    string(JSON document SET "${document}" packages "${packages}")
    string(JSON document SET "${document}" files "${elements}")
    string(JSON document SET "${document}" relationships "${relationships}")

    # CPack copies each package to the output folder after this script, and its checksum with it.
    set(written "${CPACK_PACKAGE_DIRECTORY}/${package_file_name}.spdx.json")
    file(WRITE "${written}" "${document}\n")
    file(SHA256 "${written}" document_sha256)
    file(WRITE "${written}.sha256" "${document_sha256}  ${package_file_name}.spdx.json\n")
    file(REMOVE_RECURSE "${unpacked}")
endforeach()
