include(GNUInstallDirs)

# One component holds everything that is installed. A package build or a test installs
# that component alone, so that only the user's own install, which also runs the
# install-record component around it, goes on record for the uninstall target.
set(component final-value)
set(install_dirs
    "${CMAKE_INSTALL_BINDIR}" "${CMAKE_INSTALL_MANDIR}/man1" "${CMAKE_INSTALL_DOCDIR}")
foreach(dir IN LISTS install_dirs)
    if(dir MATCHES "[\n\\]")
        message(FATAL_ERROR "The install folder '${dir}' holds a line break or a '\\', "
            "which the install record cannot carry.")
    endif()
endforeach()

# What an install lays out, one path a line, relative to the prefix unless absolute: the
# install record reads it as data.
cmake_path(GET man_page_gz FILENAME man_page_name)
cmake_path(GET FINAL_VALUE_COPYRIGHT FILENAME copyright_name)
cmake_path(GET changelog_gz FILENAME changelog_name)
file(WRITE "${PROJECT_BINARY_DIR}/install-plan.txt"
    "${CMAKE_INSTALL_BINDIR}/final-value\n"
    "${CMAKE_INSTALL_MANDIR}/man1/${man_page_name}\n"
    "${CMAKE_INSTALL_DOCDIR}/${copyright_name}\n"
    "${CMAKE_INSTALL_DOCDIR}/${changelog_name}\n")

# Around the files: on record before any is written, then with what was written.
install(CODE [[set(final_value_install_step begin)]] COMPONENT install-record)
install(SCRIPT cmake/install-record.cmake COMPONENT install-record)
install(TARGETS final-value RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT ${component})
install(FILES "${man_page_gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT ${component})
install(FILES "${FINAL_VALUE_COPYRIGHT}" "${changelog_gz}"
    DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT ${component})
install(CODE [[set(final_value_install_step end)]] COMPONENT install-record)
install(SCRIPT cmake/install-record.cmake COMPONENT install-record)

add_custom_target(uninstall
    COMMAND bash "${PROJECT_SOURCE_DIR}/cmake/install-record" uninstall "${PROJECT_BINARY_DIR}"
    COMMENT "Removing what `cmake --install` put in place"
    VERBATIM)
