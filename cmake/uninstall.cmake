# Removes what `cmake --install` laid out, as its manifest lists it, then each directory
# that install made and that is empty again. A file that a Debian package owns is kept,
# so the package's files survive even a manifest that names them. Both lists leave out
# DESTDIR, as CMake's manifest does: an install staged with DESTDIR is uninstalled with
# the same DESTDIR.
# usage: cmake -D MANIFEST=<install_manifest.txt> -D DIRECTORIES=<install_directories.txt>
#              -P uninstall.cmake

if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "uninstall: there is no ${MANIFEST}: nothing has been installed "
        "from this build folder since it was last uninstalled")
endif()

find_program(DPKG_QUERY dpkg-query)
file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
    set(file "$ENV{DESTDIR}${file}")
    if(DPKG_QUERY)
        execute_process(COMMAND "${DPKG_QUERY}" --search "${file}"
            RESULT_VARIABLE not_owned OUTPUT_QUIET ERROR_QUIET)
        if(not_owned EQUAL 0)
            message(STATUS "Keeping ${file}: a Debian package owns it")
            continue()
        endif()
    endif()
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
    endif()
endforeach()

set(directories "")
if(EXISTS "${DIRECTORIES}")
    file(STRINGS "${DIRECTORIES}" directories)
endif()
# Reverse order of names puts every directory before its parent.
list(SORT directories)
list(REVERSE directories)
foreach(dir IN LISTS directories)
    set(dir "$ENV{DESTDIR}${dir}")
    if(IS_DIRECTORY "${dir}")
        execute_process(COMMAND rmdir -- "${dir}" RESULT_VARIABLE not_empty ERROR_QUIET)
        if(not_empty EQUAL 0)
            message(STATUS "Removing ${dir}/")
        else()
            message(STATUS "Keeping ${dir}/: it is not empty")
        endif()
    endif()
endforeach()

file(REMOVE "${MANIFEST}" "${DIRECTORIES}")
