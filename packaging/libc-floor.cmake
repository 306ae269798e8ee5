# The C library release that a dynamic executable needs, from the versions it asks of glibc
# (readelf -V, its version needs), and the Debian Depends that says so. dpkg-shlibdeps
# reads only the versions of the symbols it binds: GLIBC_ABI_DT_RELR, which the linker asks
# for with packed relative relocations, names no symbol, and glibc has it only since 2.36.
#
# final_value_libc_floor(EXECUTABLE RESULT): RESULT is the newest glibc release among the
#   versions EXECUTABLE needs, empty if it needs none (a static executable). A version
#   this file cannot date stops with an error, not a guess.
# final_value_raise_libc(DEPENDS EXECUTABLE RESULT): RESULT is DEPENDS, a Depends field's
#   value, with the C library package's entry (libc6, or libc6.1, libc0.3 on other ports)
#   at least that release.
# As a script, for debian/rules after dh_shlibdeps:
#   cmake -D EXECUTABLE=<file> -D SUBSTVARS=<package>.substvars -P libc-floor.cmake
# raises the C library in the shlibs:Depends of SUBSTVARS.

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/configure/cut-text.cmake)

# The versions of glibc's that name no release, and the release that brought each.
set(final_value_glibc_GLIBC_ABI_DT_RELR 2.36)

function(final_value_libc_floor executable result)
    find_program(READELF readelf REQUIRED)
    execute_process(COMMAND "${READELF}" --version-info --wide "${executable}"
        OUTPUT_VARIABLE info COMMAND_ERROR_IS_FATAL ANY)
    string(FIND "${info}" "Version needs section" start)
    set(floor "")
    if(start GREATER_EQUAL 0)
        string(SUBSTRING "${info}" ${start} -1 info)
        string(REGEX MATCHALL "Name: GLIBC_[^ \n]+" needs "${info}")
        foreach(need IN LISTS needs)
            string(REPLACE "Name: " "" need "${need}")
            if(need MATCHES "^GLIBC_([0-9]+(\\.[0-9]+)*)$")
                set(release "${CMAKE_MATCH_1}")
            elseif(DEFINED final_value_glibc_${need})
                set(release "${final_value_glibc_${need}}")
            else()
                message(FATAL_ERROR "${executable} needs ${need} of the C library, and "
                    "packaging/libc-floor.cmake does not know which glibc release brought it: "
                    "add it there.")
            endif()
            if(floor STREQUAL "" OR release VERSION_GREATER floor)
                set(floor "${release}")
            endif()
        endforeach()
    endif()
    set(${result} "${floor}" PARENT_SCOPE)
endfunction()

function(final_value_raise_libc depends executable result)
    final_value_libc_floor("${executable}" floor)
    if(floor STREQUAL "")
        set(${result} "${depends}" PARENT_SCOPE)
        return()
    endif()
    set(entries "")
    set(raised FALSE)
    set(rest "${depends}")
    while(NOT rest STREQUAL "")
        final_value_cut("${rest}" ", " entry rest)
        string(STRIP "${entry}" entry)
        if(entry MATCHES "^(libc[0-9][0-9.]*)( \\(>= ([0-9.]+)[^)]*\\))?$")
            if(NOT CMAKE_MATCH_3 OR floor VERSION_GREATER CMAKE_MATCH_3)
                set(entry "${CMAKE_MATCH_1} (>= ${floor})")
            endif()
            set(raised TRUE)
        endif()
        if(NOT entry STREQUAL "")
            string(APPEND entries ", ${entry}")
        endif()
    endwhile()
    if(NOT raised)
        message(FATAL_ERROR "${executable} needs glibc ${floor}, and its Depends names no C "
            "library package to say so: '${depends}'")
    endif()
    string(SUBSTRING "${entries}" 2 -1 entries)
    set(${result} "${entries}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED SUBSTVARS)
    file(READ "${SUBSTVARS}" substvars)
    if(NOT substvars MATCHES "(^|\n)shlibs:Depends=([^\n]*)")
        message(FATAL_ERROR "${SUBSTVARS} has no shlibs:Depends")
    endif()
    set(old "shlibs:Depends=${CMAKE_MATCH_2}")
    final_value_raise_libc("${CMAKE_MATCH_2}" "${EXECUTABLE}" depends)
    string(REPLACE "${old}" "shlibs:Depends=${depends}" substvars "${substvars}")
    file(WRITE "${SUBSTVARS}" "${substvars}")
endif()
