# final_value_debian_package_of(FILE PREFIX) sets PREFIX_PACKAGE and PREFIX_VERSION to the
# Debian package that holds FILE, and PREFIX_SOURCE and PREFIX_SOURCE_VERSION to its source
# package; PREFIX_PACKAGE is empty where dpkg cannot tell (no dpkg, or no package holds it).

function(final_value_debian_package_of file prefix)
    set(${prefix}_PACKAGE "" PARENT_SCOPE)
    find_program(DPKG_QUERY dpkg-query)
    if(NOT DPKG_QUERY)
        return()
    endif()
    # dpkg knows a file by the path it unpacked it to, and a compiler may name it through a
    # merged-/usr alias or with "..": try the real path, then the path as given, tidied.
    file(REAL_PATH "${file}" real)
    cmake_path(SET given NORMALIZE "${file}")
    foreach(path IN ITEMS "${real}" "${given}")
        execute_process(COMMAND "${DPKG_QUERY}" --search -- "${path}"
            OUTPUT_VARIABLE found RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0)
            break()
        endif()
    endforeach()
    if(NOT status EQUAL 0)
        return()
    endif()
    # "libc6-dev:amd64: /usr/lib/x86_64-linux-gnu/libc.a"
    string(REGEX MATCH "^[^:, \n]+(:[^:, \n]+)?" package "${found}")
    execute_process(COMMAND "${DPKG_QUERY}" --show
            "--showformat=\${Version};\${source:Package};\${source:Version}" -- "${package}"
        OUTPUT_VARIABLE fields RESULT_VARIABLE status ERROR_QUIET)
    list(LENGTH fields count)
    if(NOT status EQUAL 0 OR NOT count EQUAL 3)
        return()
    endif()
    list(GET fields 0 version)
    list(GET fields 1 source)
    list(GET fields 2 source_version)
    set(${prefix}_PACKAGE "${package}" PARENT_SCOPE)
    set(${prefix}_VERSION "${version}" PARENT_SCOPE)
    set(${prefix}_SOURCE "${source}" PARENT_SCOPE)
    set(${prefix}_SOURCE_VERSION "${source_version}" PARENT_SCOPE)
endfunction()
