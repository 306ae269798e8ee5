# CPack post-build script for the source tarball (cmake/cpack-per-package.cmake adds it).
# CPack 3.25 writes an archive's entries in the order the file system lists them, which
# differs between file systems and even between runs, and its directories with the modes the
# builder's umask gave them. This writes the tarball again, with the same writer (`cmake -E
# tar`, in CPack's format, which takes its times from SOURCE_DATE_EPOCH as CPack does), from
# the same staged files: the files alone, sorted by name. tar makes the directories as it
# unpacks.

set(top "${CPACK_TEMPORARY_DIRECTORY}")
cmake_path(GET top PARENT_PATH parent)
# file(GLOB_RECURSE) lists in lexicographic order.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${parent}" "${top}/*")
list(JOIN files "\n" list)
set(list_file "${CPACK_TOPLEVEL_DIRECTORY}/source-files.txt")
file(WRITE "${list_file}" "${list}\n")
foreach(tarball IN LISTS CPACK_PACKAGE_FILES)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E tar czf "${tarball}" --format=paxr
                "--files-from=${list_file}"
        WORKING_DIRECTORY "${parent}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE "${list_file}")
