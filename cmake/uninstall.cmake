# Removes what `cmake --install` laid out, as its manifest lists it, under the DESTDIR that
# install_record.cmake says it staged under, then each directory that install made and
# that is empty again. A file that a Debian package owns is kept, so the package's files
# survive even a manifest that names them. DESTDIR, if given, must name the install's:
# the target runs in the build folder, where a relative path means another place.
# usage: cmake -D BINARY_DIR=<build folder> -P uninstall.cmake

set(manifest "${BINARY_DIR}/install_manifest.txt")
set(record "${BINARY_DIR}/install_record.cmake")
if(NOT EXISTS "${manifest}" OR NOT EXISTS "${record}")
    message(FATAL_ERROR "uninstall: ${BINARY_DIR} holds no record of an install "
        "(install_manifest.txt and install_record.cmake): nothing has been installed from "
        "this build folder since it was last uninstalled")
endif()
include("${record}")

# Refuse before anything is touched unless DESTDIR is the install's, as given or absolute;
# "stage/" and "./stage" are the same as "stage".
function(tidy path result)
    cmake_path(SET path NORMALIZE "${path}")
    string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
    set(${result} "${path}" PARENT_SCOPE)
endfunction()
tidy("$ENV{DESTDIR}" destdir)
tidy("${FINAL_VALUE_RECORDED_DESTDIR_AS_GIVEN}" as_given)
if(destdir STREQUAL as_given)
    set(same TRUE)
elseif(IS_ABSOLUTE "${destdir}")
    string(REGEX REPLACE "/$" "" destdir "${destdir}")
    string(COMPARE EQUAL "${destdir}" "${FINAL_VALUE_RECORDED_DESTDIR}" same)
else()
    set(same FALSE)
endif()
if(NOT same)
    if(FINAL_VALUE_RECORDED_DESTDIR STREQUAL "")
        set(instead "without DESTDIR")
    else()
        set(instead "with DESTDIR=${FINAL_VALUE_RECORDED_DESTDIR}")
    endif()
    message(FATAL_ERROR "uninstall: the install from this build folder was made "
        "${instead}, but DESTDIR is '$ENV{DESTDIR}'. Nothing was removed; run the uninstall "
        "${instead}.")
endif()

if(NOT FINAL_VALUE_RECORDED_DESTDIR STREQUAL "")
    message(STATUS "Uninstalling what was staged under ${FINAL_VALUE_RECORDED_DESTDIR}")
endif()
find_program(DPKG_QUERY dpkg-query)
file(STRINGS "${manifest}" files)
set(remaining "")
foreach(file IN LISTS files)
    set(file "${FINAL_VALUE_RECORDED_DESTDIR}${file}")
    if(NOT EXISTS "${file}" AND NOT IS_SYMLINK "${file}")
        continue()
    endif()
    if(DPKG_QUERY)
        execute_process(COMMAND "${DPKG_QUERY}" --search "${file}"
            RESULT_VARIABLE not_owned OUTPUT_QUIET ERROR_QUIET)
        if(not_owned EQUAL 0)
            message(STATUS "Keeping ${file}: a Debian package owns it")
            list(APPEND remaining "${file}")
            continue()
        endif()
    endif()
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(SEND_ERROR "uninstall: could not remove ${file}")
        list(APPEND remaining "${file}")
    endif()
endforeach()

# Reverse order of names puts every directory before its parent.
set(directories "${FINAL_VALUE_RECORDED_DIRECTORIES}")
list(SORT directories)
list(REVERSE directories)
foreach(dir IN LISTS directories)
    if(IS_DIRECTORY "${dir}")
        execute_process(COMMAND rmdir -- "${dir}" RESULT_VARIABLE not_empty ERROR_QUIET)
        if(not_empty EQUAL 0)
            message(STATUS "Removing ${dir}/")
        else()
            message(STATUS "Keeping ${dir}/: it is not empty")
        endif()
    endif()
endforeach()

# While a listed file remains, the manifest is still the way to remove it.
if(remaining STREQUAL "")
    file(REMOVE "${manifest}" "${record}")
else()
    message(STATUS "Keeping ${manifest}: it lists files that remain")
endif()
