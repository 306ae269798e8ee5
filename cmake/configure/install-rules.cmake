include(GNUInstallDirs)

# CMake's own rules install the one component only where asked, as the packages and tests
# do. A user's install runs the install-record component alone, whose script writes the
# files and puts them on record for the uninstall target (cmake/install/).
set(component final-value)
set(install_dirs
    "${CMAKE_INSTALL_BINDIR}" "${CMAKE_INSTALL_MANDIR}/man1" "${CMAKE_INSTALL_DOCDIR}")
foreach(dir IN LISTS install_dirs)
    if(dir MATCHES "[\n\\]")
        message(FATAL_ERROR "The install folder '${dir}' holds a line break or a '\\', "
            "which the install record cannot carry.")
    endif()
endforeach()

# What an install lays out, for install-files to read as data: the strip tool, then for
# each file its mode and where it goes, relative to the prefix unless absolute, and what
# goes there.
cmake_path(GET man_page_gz FILENAME man_page_name)
cmake_path(GET FINAL_VALUE_COPYRIGHT FILENAME copyright_name)
cmake_path(GET changelog_gz FILENAME changelog_name)
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/install-plan-$<CONFIG>.txt" CONTENT
"strip ${CMAKE_STRIP}
755 ${CMAKE_INSTALL_BINDIR}/final-value
$<TARGET_FILE:final-value>
644 ${CMAKE_INSTALL_MANDIR}/man1/${man_page_name}
${man_page_gz}
644 ${CMAKE_INSTALL_DOCDIR}/${copyright_name}
${FINAL_VALUE_COPYRIGHT}
644 ${CMAKE_INSTALL_DOCDIR}/${changelog_name}
${changelog_gz}
")

install(CODE [[set(final_value_config "$<CONFIG>")]] COMPONENT install-record)
install(SCRIPT cmake/install/install.cmake COMPONENT install-record)
install(TARGETS final-value RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
    COMPONENT ${component} EXCLUDE_FROM_ALL)
install(FILES "${man_page_gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
    COMPONENT ${component} EXCLUDE_FROM_ALL)
install(FILES "${FINAL_VALUE_COPYRIGHT}" "${changelog_gz}"
    DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT ${component} EXCLUDE_FROM_ALL)

# Named for the project, so that it cannot clash with a parent project's own uninstall.
add_custom_target(final-value-uninstall
    COMMAND flock "${PROJECT_BINARY_DIR}" bash "${PROJECT_SOURCE_DIR}/cmake/install/uninstall" "${PROJECT_BINARY_DIR}"
    COMMENT "Removing what `cmake --install` put in place"
    VERBATIM)
if(PROJECT_IS_TOP_LEVEL)
    add_custom_target(uninstall)
    add_dependencies(uninstall final-value-uninstall)
endif()
