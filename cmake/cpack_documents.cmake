# Run by CPack on the packages it has made, after cpack_same_bytes.cmake: writes beside where each
# package goes two documents of what the package holds and what built its program, from the same
# facts, each with its SHA-256 in a file of its own: PACKAGE.spdx.json, in SPDX 2.3, and
# PACKAGE.cdx.json, in CycloneDX 1.6. Nothing in them depends on the builder: their time is the
# release's, and their serial numbers come from the package's hash.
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

# The SHA-1 and SHA-256 of file, as a JSON array of SPDX's checksums and of CycloneDX's hashes.
function(json_checksums spdx_variable cyclonedx_variable file)
    set(spdx "[]")
    set(cyclonedx "[]")
    set(algorithms SHA1 SHA256)
    set(cyclonedx_names SHA-1 SHA-256)
    foreach(algorithm cyclonedx_name IN ZIP_LISTS algorithms cyclonedx_names)
        file(${algorithm} "${file}" value)
        json_append(spdx "{\"algorithm\": \"${algorithm}\", \"checksumValue\": \"${value}\"}")
        json_append(cyclonedx "{\"alg\": \"${cyclonedx_name}\", \"content\": \"${value}\"}")
    endforeach()
    set(${spdx_variable} "${spdx}" PARENT_SCOPE)
    set(${cyclonedx_variable} "${cyclonedx}" PARENT_SCOPE)
endfunction()

# Writes the JSON text to file, and its SHA-256, as sha256sum gives it, to file.sha256.
function(write_document file text)
    file(WRITE "${file}" "${text}\n")
    file(SHA256 "${file}" sha256)
    get_filename_component(name "${file}" NAME)
    file(WRITE "${file}.sha256" "${sha256}  ${name}\n")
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
    newmain_package_kind(kind "${package}")
    if(kind STREQUAL "metadata")
        continue()
    endif()
    get_filename_component(package_file_name "${package}" NAME)
    file(SHA256 "${package}" package_sha256)

    # The files the package holds, as it installs them.
    set(unpacked "${package}.document-files")
    newmain_unpack_package("${package}" "${unpacked}")
    newmain_package_name(name "${package}" "${CPACK_PACKAGE_NAME}")
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${unpacked}" "${unpacked}/*")
    list(SORT files)

    # Name-based UUIDs of the package's hash, in RFC 4122's namespace of URLs: the same package, the
    # same namespace and serial number.
    string(UUID namespace NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "${package_sha256}" TYPE SHA1)
    string(UUID serial_number NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "cyclonedx:${package_sha256}"
        TYPE SHA1)
    set(document "{}")
    json_set_string(document "SPDX-2.3" spdxVersion)
    json_set_string(document "CC0-1.0" dataLicense)
    json_set_string(document "SPDXRef-DOCUMENT" SPDXID)
    json_set_string(document "${package_file_name}" name)
    json_set_string(document "urn:uuid:${namespace}" documentNamespace)
    string(JSON document SET "${document}" creationInfo
        "{\"created\": \"${created}\", \"creators\": [\"Tool: CMake-${CMAKE_VERSION}\"]}")
    json_set_string(document "Organization: ${CPACK_PACKAGE_VENDOR}" creationInfo creators 1)

    json_checksums(checksums hashes "${package}")
    set(described "{}")
    json_set_string(described "SPDXRef-Package" SPDXID)
    json_set_string(described "${name}" name)
    json_set_string(described "${CPACK_PACKAGE_VERSION}" versionInfo)
    json_set_string(described "${package_file_name}" packageFileName)
    json_set_string(described "Organization: ${CPACK_PACKAGE_VENDOR}" supplier)
    json_set_string(described "NOASSERTION" downloadLocation)
    string(JSON described SET "${described}" filesAnalyzed true)
    string(JSON described SET "${described}" checksums "${checksums}")
    json_set_string(described "${CPACK_NEWMAIN_LICENSE}" licenseConcluded)
    json_set_string(described "${CPACK_NEWMAIN_LICENSE}" licenseDeclared)
    string(JSON described SET "${described}" copyrightText "${copyright}")

    # CycloneDX's: the package is the document's subject, its files its components, and what built the
    # program its formulation; the file name, which CycloneDX has no field for, a property.
    set(bom "{}")
    json_set_string(bom "http://cyclonedx.org/schema/bom-1.6.schema.json" "$schema")
    json_set_string(bom CycloneDX bomFormat)
    json_set_string(bom "1.6" specVersion)
    json_set_string(bom "urn:uuid:${serial_number}" serialNumber)
    string(JSON bom SET "${bom}" version 1)
    # A library (the development files) unless it holds the program.
    set(subject "{\"type\": \"library\"}")
    json_set_string(subject package bom-ref)
    string(JSON subject SET "${subject}" supplier "{}")
    json_set_string(subject "${CPACK_PACKAGE_VENDOR}" supplier name)
    json_set_string(subject "${name}" name)
    json_set_string(subject "${CPACK_PACKAGE_VERSION}" version)
    string(JSON subject SET "${subject}" hashes "${hashes}")
    string(JSON subject SET "${subject}" licenses "[{\"license\": {\"id\": \"${CPACK_NEWMAIN_LICENSE}\"}}]")
    string(JSON subject SET "${subject}" copyright "${copyright}")
    string(JSON subject SET "${subject}" properties "[{\"name\": \"newmain:package-file-name\", \"value\": \"\"}]")
    json_set_string(subject "${package_file_name}" properties 0 value)
    string(JSON bom SET "${bom}" metadata "{\"timestamp\": \"${created}\"}")
    string(JSON bom SET "${bom}" metadata tools
        "{\"components\": [{\"type\": \"application\", \"name\": \"CMake\", \"version\": \"${CMAKE_VERSION}\"}]}")
    string(JSON bom SET "${bom}" metadata component "${subject}")
    set(components "[]")
    set(dependencies "[]")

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
        json_checksums(checksums hashes "${unpacked}/${file}")
        set(element "{}")
        json_set_string(element "${id}" SPDXID)
        json_set_string(element "./${file}" fileName)
        string(JSON element SET "${element}" checksums "${checksums}")
        json_set_string(element NOASSERTION licenseConcluded)
        json_set_string(element NOASSERTION copyrightText)
        relate(SPDXRef-Package CONTAINS ${id})
        file(SHA1 "${unpacked}/${file}" sha1)
        list(APPEND file_sha1s ${sha1})
        set(component "{\"type\": \"file\"}")
        json_set_string(component "file-${number}" bom-ref)
        json_set_string(component "./${file}" name)
        string(JSON component SET "${component}" hashes "${hashes}")

        # The machine that the program is for, and what built it: its compiler, and the C library it
        # is linked with. The program lies in a folder named bin, or at the top of the package's own
        # folder; another file of its name (a static program's lintian override, say) is not it.
        get_filename_component(file_name "${file}" NAME)
        get_filename_component(folder "${file}" DIRECTORY)
        if(file_name STREQUAL CPACK_NEWMAIN_PROGRAM AND (folder MATCHES "(^|/)bin$" OR NOT folder MATCHES "/"))
            json_set_string(element "A program for ${CPACK_NEWMAIN_MACHINE}" comment)
            add_builder(SPDXRef-Compiler "${CPACK_NEWMAIN_COMPILER_NAME}" "${CPACK_NEWMAIN_COMPILER_VERSION}")
            add_builder(SPDXRef-C-library "${CPACK_NEWMAIN_C_LIBRARY_NAME}" "${CPACK_NEWMAIN_C_LIBRARY_VERSION}")
            relate(SPDXRef-Compiler BUILD_TOOL_OF ${id})
            relate(${id} ${CPACK_NEWMAIN_C_LIBRARY_LINK} SPDXRef-C-library)

            json_set_string(component "A program for ${CPACK_NEWMAIN_MACHINE}" description)
            json_set_string(bom application metadata component type)
            string(JSON bom SET "${bom}" formulation "[{\"bom-ref\": \"build\", \"components\": [{}]}]")
            set(compiler "{\"type\": \"application\", \"bom-ref\": \"compiler\"}")
            json_set_string(compiler "${CPACK_NEWMAIN_COMPILER_NAME}" name)
            json_set_string(compiler "${CPACK_NEWMAIN_COMPILER_VERSION}" version)
            string(JSON bom SET "${bom}" formulation 0 components 0 "${compiler}")
            # A C library that SPDX documents know by no name is left out.
            if(NOT CPACK_NEWMAIN_C_LIBRARY_NAME STREQUAL "NOASSERTION")
                set(library "{\"type\": \"library\", \"bom-ref\": \"c-library\"}")
                json_set_string(library "${CPACK_NEWMAIN_C_LIBRARY_NAME}" name)
                if(CPACK_NEWMAIN_C_LIBRARY_VERSION)
                    json_set_string(library "${CPACK_NEWMAIN_C_LIBRARY_VERSION}" version)
                endif()
                string(TOLOWER "${CPACK_NEWMAIN_C_LIBRARY_LINK}" link)
                string(REPLACE "_link" "" link "${link}")
                string(JSON library SET "${library}" properties "[{\"name\": \"newmain:linked\", \"value\": \"${link}\"}]")
                set(delayed_library "${library}")
                json_append(dependencies "{\"ref\": \"file-${number}\", \"dependsOn\": [\"c-library\"]}")
            endif()
        endif()
        json_append(elements "${element}")
        json_append(components "${component}")
    endforeach()
    if(DEFINED delayed_library)
        json_append(components "${delayed_library}")
        unset(delayed_library)
    endif()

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

    string(JSON bom SET "${bom}" components "${components}")
    string(JSON bom SET "${bom}" dependencies "${dependencies}")

    # CPack copies each package to the output folder after this script, and its checksum with it.
    write_document("${CPACK_PACKAGE_DIRECTORY}/${package_file_name}.spdx.json" "${document}")
    write_document("${CPACK_PACKAGE_DIRECTORY}/${package_file_name}.cdx.json" "${bom}")
    file(REMOVE_RECURSE "${unpacked}")
endforeach()
