# The source tarball, in two steps: per-package.cmake includes this file as CPack starts,
# and names it as the post-build script, which CPack runs with CPACK_PACKAGE_FILES set.
#
# As CPack starts: the RPM spec is made from the commit's packaging/final-value.spec.in
# with the values CPack's RPM has, and staged. rpm expands macros in it, so every '%' in
# the text is doubled, as the changelog's already are.
# After CPack: `git archive` writes the tarball again, the commit's files with modes
# rw-r--r-- or rwxr-xr-x, in a folder named for the release, with the spec beside them.

set(stage "${CPACK_FINAL_VALUE_BINARY_DIR}/source-tarball")
set(spec "${stage}/final-value.spec")
if(NOT DEFINED CPACK_PACKAGE_FILES)
    find_program(GIT_EXECUTABLE git)
    if(GIT_EXECUTABLE)
        execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${CPACK_FINAL_VALUE_SOURCE_DIR}"
            ls-files --error-unmatch CMakeLists.txt main.cpp
            RESULT_VARIABLE not_tracked OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(NOT GIT_EXECUTABLE OR NOT not_tracked EQUAL 0)
        message(FATAL_ERROR "The source tarball is made from a git checkout of final-value, "
            "so that it holds exactly the tracked files: ${CPACK_FINAL_VALUE_SOURCE_DIR} is "
            "not one, or git is missing.")
    endif()
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${CPACK_FINAL_VALUE_SOURCE_DIR}"
        status --porcelain --untracked-files=no OUTPUT_VARIABLE changed)
    if(NOT changed STREQUAL "")
        message(WARNING "The source tarball holds the commit checked out, without the "
            "changes to tracked files that are not committed yet.")
    endif()
    # What configure read must be what the tarball holds, or the spec would name another
    # version than its NEWS.
    foreach(source IN LISTS CPACK_FINAL_VALUE_SPEC_SOURCES)
        execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${CPACK_FINAL_VALUE_SOURCE_DIR}"
            show "HEAD:${source}" OUTPUT_VARIABLE committed COMMAND_ERROR_IS_FATAL ANY)
        string(SHA256 committed "${committed}")
        string(MAKE_C_IDENTIFIER "${source}" key)
        if(NOT committed STREQUAL CPACK_FINAL_VALUE_SHA256_${key})
            message(FATAL_ERROR "${source} in the commit checked out is not the ${source} "
                "that ${CPACK_FINAL_VALUE_BINARY_DIR} was configured with, from which the "
                "tarball's RPM spec takes its version, summary, description and changelog: "
                "commit ${source}, then reconfigure (cmake -B ${CPACK_FINAL_VALUE_BINARY_DIR}) "
                "and make the tarball again.")
        endif()
    endforeach()
    file(READ "${CPACK_RPM_CHANGELOG_FILE}" changelog)
    string(STRIP "${changelog}" changelog)
    foreach(field CPACK_RPM_PACKAGE_SUMMARY CPACK_RPM_PACKAGE_DESCRIPTION)
        string(REPLACE "%" "%%" ${field} "${${field}}")
    endforeach()
    file(REMOVE_RECURSE "${stage}")
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${CPACK_FINAL_VALUE_SOURCE_DIR}"
        show HEAD:packaging/final-value.spec.in OUTPUT_VARIABLE template
        COMMAND_ERROR_IS_FATAL ANY)
    string(CONFIGURE "${template}" template @ONLY)
    file(WRITE "${spec}" "${template}")
    # CPack's own tarball, which the second step replaces, needs something to hold.
    set(CPACK_INSTALLED_DIRECTORIES "${stage};/")
    set(CPACK_IGNORE_FILES "")
    return()
endif()

foreach(tarball IN LISTS CPACK_PACKAGE_FILES)
    execute_process(
        COMMAND git -c tar.umask=022 archive --format=tar.gz
                "--prefix=${CPACK_PACKAGE_FILE_NAME}/" "--add-file=${spec}"
                "--output=${tarball}" HEAD
        WORKING_DIRECTORY "${CPACK_FINAL_VALUE_SOURCE_DIR}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
