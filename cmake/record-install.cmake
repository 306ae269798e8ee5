# Runs at install time, before any file is laid out, and writes install_record.cmake beside
# install_manifest.txt for the uninstall target: the DESTDIR this install stages under, as
# given and as an absolute path, and the directories that it is about to make, so that the
# uninstall removes those directories and no others. Only the user's own install is
# recorded; a package build or a test installs one component into a folder of its own.
# The directories are recorded as full paths, DESTDIR included, unlike the manifest.
# Set before it is included: FINAL_VALUE_BINARY_DIR, and FINAL_VALUE_INSTALL_DIRS, the
# destinations, relative to the prefix unless absolute.

if(CMAKE_INSTALL_COMPONENT)
    return()
endif()

# A relative DESTDIR is taken from the folder the install runs in, which is the current
# binary directory of an install script: where `cmake --install` was started, the build
# folder under `make install`.
set(destdir "$ENV{DESTDIR}")
set(destdir_absolute "")
if(NOT destdir STREQUAL "")
    cmake_path(ABSOLUTE_PATH destdir BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE
        OUTPUT_VARIABLE destdir_absolute)
    string(REGEX REPLACE "/$" "" destdir_absolute "${destdir_absolute}")
endif()

set(record "${FINAL_VALUE_BINARY_DIR}/install_record.cmake")
# Directories an earlier install into the same place made are still this project's to
# remove.
set(created "")
if(EXISTS "${record}")
    include("${record}")
    if(FINAL_VALUE_RECORDED_DESTDIR STREQUAL destdir_absolute)
        set(created "${FINAL_VALUE_RECORDED_DIRECTORIES}")
    endif()
endif()
foreach(dir IN LISTS FINAL_VALUE_INSTALL_DIRS)
    if(NOT IS_ABSOLUTE "${dir}")
        set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
    endif()
    cmake_path(SET dir NORMALIZE "${destdir_absolute}${dir}")
    string(REGEX REPLACE "(.)/$" "\\1" dir "${dir}")
    # Up to the first directory that exists; the root is the parent of itself.
    while(NOT IS_DIRECTORY "${dir}")
        list(APPEND created "${dir}")
        cmake_path(GET dir PARENT_PATH parent)
        if(parent STREQUAL dir)
            break()
        endif()
        set(dir "${parent}")
    endwhile()
endforeach()
list(REMOVE_DUPLICATES created)
file(WRITE "${record}"
    "set(FINAL_VALUE_RECORDED_DESTDIR_AS_GIVEN [==[${destdir}]==])\n"
    "set(FINAL_VALUE_RECORDED_DESTDIR [==[${destdir_absolute}]==])\n"
    "set(FINAL_VALUE_RECORDED_DIRECTORIES [==[${created}]==])\n")
