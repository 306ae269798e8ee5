# Runs in the user's own install before any file is written (cmake/configure/install-rules.cmake): it
# puts the install on record, or refuses a path that the install cannot carry; the install
# then goes on with the prefix and DESTDIR made absolute and resolved, as the record has
# them. An install of one component, as a package build or a test makes, stays off the
# record.
if(CMAKE_INSTALL_COMPONENT)
    return()
endif()
cmake_path(GET CMAKE_PARENT_LIST_FILE PARENT_PATH build_dir)
execute_process(
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/records" record "${build_dir}"
            "${CMAKE_INSTALL_PREFIX}" "${build_dir}/install-plan-${final_value_config}.txt"
            "${CMAKE_INSTALL_DO_STRIP}"
    OUTPUT_VARIABLE paths ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    if(error STREQUAL "")
        set(error "could not run bash: ${status}")
    endif()
    message(FATAL_ERROR "${error}")
endif()
# Two lines, read without CMake's lists, which a path could upset.
string(FIND "${paths}" "\n" end)
string(SUBSTRING "${paths}" 0 ${end} CMAKE_INSTALL_PREFIX)
math(EXPR end "${end} + 1")
string(SUBSTRING "${paths}" ${end} -1 destdir)
string(LENGTH "${destdir}" length)
math(EXPR length "${length} - 1")
string(SUBSTRING "${destdir}" 0 ${length} destdir)
set(ENV{DESTDIR} "${destdir}")
# Every file is written, as the record says: CMake otherwise leaves in place, as up to date,
# a file whose time is within a second of the build's, whatever it holds.
set(ENV{CMAKE_INSTALL_ALWAYS} 1)
