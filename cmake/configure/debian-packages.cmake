# final_value_debian_packages(PREFIX FILE...): for the i-th FILE (from 0), PREFIX_i_PACKAGE
# and _VERSION name the Debian package that holds it, or are empty where dpkg cannot tell,
# and _SOURCE and _SOURCE_VERSION its source. Each dpkg-query reads dpkg's whole database,
# so one call looks up every file and one more every package.

find_program(DPKG_QUERY dpkg-query)

function(final_value_debian_packages prefix)
    # dpkg knows a file by the path it unpacked it to, and a compiler may name it through a
    # merged-/usr alias or with "..": each file is looked up by its real path, then by the
    # path as given, tidied.
    set(paths "")
    foreach(file IN LISTS ARGN)
        file(REAL_PATH "${file}" real)
        cmake_path(SET given NORMALIZE "${file}")
        list(APPEND paths "${real}" "${given}")
    endforeach()
    list(REMOVE_DUPLICATES paths)
    set(found "")
    if(DPKG_QUERY AND paths)
        # Exit status 1 where some path is no package's; the others are listed all the same.
        execute_process(COMMAND "${DPKG_QUERY}" --search -- ${paths}
            OUTPUT_VARIABLE found ERROR_QUIET)
    endif()
    # One line a path: "libc6-dev:amd64: /usr/lib/x86_64-linux-gnu/libc.a".
    string(REGEX MATCHALL "[^\n]+" lines "${found}")
    set(packages "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^:, ]+(:[^:, ]+)?)[^:]*: (/.*)$")
            string(MD5 key "${CMAKE_MATCH_3}")
            set(owner_${key} "${CMAKE_MATCH_1}")
            list(APPEND packages "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES packages)
    set(shown "")
    if(packages)
        execute_process(COMMAND "${DPKG_QUERY}" --show
                "--showformat=\${binary:Package}|\${Version}|\${source:Package}|\${source:Version}\n"
                -- ${packages}
            OUTPUT_VARIABLE shown ERROR_QUIET)
    endif()
    string(REGEX MATCHALL "[^\n]+" lines "${shown}")
    foreach(line IN LISTS lines)
        string(REPLACE "|" ";" fields "${line}")
        list(GET fields 0 package)
        set(fields_${package} "${fields}")
    endforeach()

    set(i 0)
    foreach(file IN LISTS ARGN)
        set(${prefix}_${i}_PACKAGE "" PARENT_SCOPE)
        file(REAL_PATH "${file}" real)
        cmake_path(SET given NORMALIZE "${file}")
        foreach(path IN ITEMS "${real}" "${given}")
            string(MD5 key "${path}")
            set(package "${owner_${key}}")
            if(package AND DEFINED fields_${package})
                list(GET fields_${package} 1 version)
                list(GET fields_${package} 2 source)
                list(GET fields_${package} 3 source_version)
                set(${prefix}_${i}_PACKAGE "${package}" PARENT_SCOPE)
                set(${prefix}_${i}_VERSION "${version}" PARENT_SCOPE)
                set(${prefix}_${i}_SOURCE "${source}" PARENT_SCOPE)
                set(${prefix}_${i}_SOURCE_VERSION "${source_version}" PARENT_SCOPE)
                break()
            endif()
        endforeach()
        math(EXPR i "${i} + 1")
    endforeach()
endfunction()
