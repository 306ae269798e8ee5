# The user's own install goes on record; that of one component, as a package build makes, does not.
if(NOT CMAKE_INSTALL_COMPONENT)
    cmake_path(GET CMAKE_PARENT_LIST_FILE PARENT_PATH build_dir)
    execute_process(
        COMMAND flock "${build_dir}" bash "${CMAKE_CURRENT_LIST_DIR}/install-files" "${build_dir}"
            "${CMAKE_INSTALL_PREFIX}" "${build_dir}/install-plan-${final_value_config}.txt"
            "${CMAKE_INSTALL_DO_STRIP}"
        COMMAND_ERROR_IS_FATAL ANY)
endif()
