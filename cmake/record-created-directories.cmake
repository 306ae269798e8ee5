# Runs at install time, before any file is laid out: adds each directory that this install
# is about to make to install_directories.txt, beside install_manifest.txt, so that the
# uninstall target removes those directories and no others. Only the user's own install is
# recorded; a package build or a test installs one component into a folder of its own.
# Set before it is included: FINAL_VALUE_BINARY_DIR, and FINAL_VALUE_INSTALL_DIRS, the
# destinations, relative to the prefix unless absolute. Like the manifest, the record
# leaves DESTDIR out; uninstall puts it back.

if(CMAKE_INSTALL_COMPONENT)
    return()
endif()

set(record "${FINAL_VALUE_BINARY_DIR}/install_directories.txt")
# Directories an earlier install made are still this project's to remove.
set(created "")
if(EXISTS "${record}")
    file(STRINGS "${record}" created)
endif()
foreach(dir IN LISTS FINAL_VALUE_INSTALL_DIRS)
    if(NOT IS_ABSOLUTE "${dir}")
        set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
    endif()
    cmake_path(SET dir NORMALIZE "${dir}")
    while(NOT IS_DIRECTORY "$ENV{DESTDIR}${dir}")
        list(APPEND created "${dir}")
        cmake_path(GET dir PARENT_PATH dir)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES created)
list(JOIN created "\n" text)
file(WRITE "${record}" "${text}")
