# Runs in the user's own install, first with final_value_install_step set to begin, then to
# end (cmake/install-rules.cmake). First it puts the install on record before any file is
# written, or refuses a path that the install cannot carry; the install then goes on with
# the prefix and DESTDIR made absolute and resolved, as the record has them. Last it
# records the checksum of each file written.
cmake_path(GET CMAKE_PARENT_LIST_FILE PARENT_PATH build_dir)
execute_process(
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/install-record" ${final_value_install_step}
            "${build_dir}" "${CMAKE_INSTALL_PREFIX}"
    OUTPUT_VARIABLE paths ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    if(error STREQUAL "")
        set(error "could not run bash: ${status}")
    endif()
    message(FATAL_ERROR "${error}")
endif()
if(final_value_install_step STREQUAL "begin")
    # Two lines, read without CMake's lists, which a path could upset.
    string(FIND "${paths}" "\n" end)
    string(SUBSTRING "${paths}" 0 ${end} CMAKE_INSTALL_PREFIX)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${paths}" ${end} -1 destdir)
    string(LENGTH "${destdir}" length)
    math(EXPR length "${length} - 1")
    string(SUBSTRING "${destdir}" 0 ${length} destdir)
    set(ENV{DESTDIR} "${destdir}")
endif()
