include(GNUInstallDirs)

# One component holds everything. A package build or a test installs that component alone,
# which writes install_manifest_final-value.txt and leaves install_manifest.txt, the record
# of the user's own `cmake --install` that the uninstall target reads, as it was.
set(component final-value)
set(FINAL_VALUE_INSTALL_DIRS
    "${CMAKE_INSTALL_BINDIR}" "${CMAKE_INSTALL_MANDIR}/man1" "${CMAKE_INSTALL_DOCDIR}")

# First, before any file is laid out: note where this install stages and which directories
# it is about to make.
install(CODE "
    set(FINAL_VALUE_BINARY_DIR [[${PROJECT_BINARY_DIR}]])
    set(FINAL_VALUE_INSTALL_DIRS [[${FINAL_VALUE_INSTALL_DIRS}]])
    include([[${PROJECT_SOURCE_DIR}/cmake/record-install.cmake]])"
    COMPONENT ${component})

install(TARGETS final-value RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT ${component})
install(FILES "${man_page_gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT ${component})
install(FILES "${FINAL_VALUE_COPYRIGHT}" "${changelog_gz}"
    DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT ${component})

add_custom_target(uninstall
    COMMAND "${CMAKE_COMMAND}"
            -D "BINARY_DIR=${PROJECT_BINARY_DIR}"
            -P "${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake"
    COMMENT "Removing what `cmake --install` put in place"
    VERBATIM)
