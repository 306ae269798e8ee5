# The user's own install: install-files puts it on record and writes the files. An install
# of one component, as a package build makes, stays off the record. One install or
# uninstall from the build folder runs at a time, under its lock.
if(NOT CMAKE_INSTALL_COMPONENT)
    cmake_path(GET CMAKE_PARENT_LIST_FILE PARENT_PATH build_dir)
    execute_process(
        COMMAND flock "${build_dir}" bash "${CMAKE_CURRENT_LIST_DIR}/install-files" "${build_dir}"
            "${CMAKE_INSTALL_PREFIX}" "${build_dir}/install-plan-${final_value_config}.txt"
            "${CMAKE_INSTALL_DO_STRIP}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The install stopped (${status}), as said above.")
    endif()
endif()
