# Included as CPack starts the source tarball, which is to hold exactly the files git
# tracks, whatever else lies in the source tree (a build folder, an editor's backups). It
# copies them to a folder of their own, and CPack packs that folder instead of the tree.

set(source "${CPACK_FINAL_VALUE_SOURCE_DIR}")
find_program(GIT_EXECUTABLE git)
set(files "")
if(GIT_EXECUTABLE)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source}" ls-files
        OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REPLACE "\n" ";" files "${files}")
endif()
# Inside a checkout of something else, git tracks none of these files.
list(FIND files CMakeLists.txt found)
if(found LESS 0)
    message(FATAL_ERROR "The source tarball is made from a git checkout of final-value, so "
        "that it holds exactly the tracked files: ${source} is not one, or git is missing.")
endif()

set(stage "${CPACK_FINAL_VALUE_BINARY_DIR}/tracked-files")
file(REMOVE_RECURSE "${stage}")
foreach(file IN LISTS files)
    cmake_path(GET file PARENT_PATH dir)
    file(COPY "${source}/${file}" DESTINATION "${stage}/${dir}")
endforeach()
set(CPACK_INSTALLED_DIRECTORIES "${stage};/")
# Every tracked file goes in, whatever its name.
set(CPACK_IGNORE_FILES "")
