# Included as CPack starts the source tarball, which is to hold exactly the files git
# tracks, whatever else lies in the source tree (a build folder, an editor's backups), and
# the RPM spec made from packaging/final-value.spec.in. It
# copies them to a folder of their own, and CPack packs that folder instead of the tree.
# Each file gets the mode that git records for it, rw-r--r-- or rwxr-xr-x, not the one that
# the checkout got from the umask.

set(source "${CPACK_FINAL_VALUE_SOURCE_DIR}")
find_program(GIT_EXECUTABLE git)
set(files "")
set(executables "")
if(GIT_EXECUTABLE)
    # One line a file: its mode, its object, its stage, a tab and its name.
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source}" ls-files --stage
        OUTPUT_VARIABLE entries OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REPLACE "\n" ";" entries "${entries}")
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE "^[0-7]+ [0-9a-f]+ [0-3]\t" "" file "${entry}")
        list(APPEND files "${file}")
        if(entry MATCHES "^100755 ")
            list(APPEND executables "${file}")
        endif()
    endforeach()
endif()
# Inside a checkout of something else, git tracks none of these files.
list(FIND files CMakeLists.txt found)
if(found LESS 0)
    message(FATAL_ERROR "The source tarball is made from a git checkout of final-value, so "
        "that it holds exactly the tracked files: ${source} is not one, or git is missing.")
endif()

set(stage "${CPACK_FINAL_VALUE_BINARY_DIR}/tracked-files")
file(REMOVE_RECURSE "${stage}")
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(executable ${readable} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
foreach(file IN LISTS files)
    cmake_path(GET file PARENT_PATH dir)
    set(permissions ${readable})
    list(FIND executables "${file}" found)
    if(found GREATER_EQUAL 0)
        set(permissions ${executable})
    endif()
    file(COPY "${source}/${file}" DESTINATION "${stage}/${dir}"
        FILE_PERMISSIONS ${permissions})
endforeach()
# And, made as it is staged, the RPM spec for `rpmbuild -tb`, with the version, summary,
# description and changelog that CPack's RPM has. rpm expands macros in a spec: every '%'
# in the text is doubled, as the changelog's already are.
file(READ "${CPACK_RPM_CHANGELOG_FILE}" changelog)
string(STRIP "${changelog}" changelog)
set(packager "${CPACK_PACKAGE_CONTACT}")
foreach(field CPACK_RPM_PACKAGE_SUMMARY CPACK_RPM_PACKAGE_DESCRIPTION packager)
    string(REPLACE "%" "%%" ${field} "${${field}}")
endforeach()
configure_file("${source}/packaging/final-value.spec.in" "${stage}/final-value.spec" @ONLY)
file(CHMOD "${stage}/final-value.spec" PERMISSIONS ${readable})
set(CPACK_INSTALLED_DIRECTORIES "${stage};/")
# Every tracked file goes in, whatever its name.
set(CPACK_IGNORE_FILES "")
