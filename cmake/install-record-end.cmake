# Runs last in the user's own install: records the checksum of each file it wrote.
cmake_path(GET CMAKE_PARENT_LIST_FILE PARENT_PATH build_dir)
execute_process(
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/install-record" end "${build_dir}"
            "${CMAKE_INSTALL_PREFIX}"
    ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    if(error STREQUAL "")
        set(error "could not run bash: ${status}")
    endif()
    message(FATAL_ERROR "${error}")
endif()
