include(GNUInstallDirs)

# One component holds everything. A package build or a test installs that component alone,
# which writes install_manifest_final-value.txt and leaves install_manifest.txt, the record
# of the user's own `cmake --install` that the uninstall target reads, as it was.
set(component final-value)
set(FINAL_VALUE_INSTALL_DIRS
    "${CMAKE_INSTALL_BINDIR}" "${CMAKE_INSTALL_MANDIR}/man1" "${CMAKE_INSTALL_DOCDIR}")

# First, before any file is laid out: note which directories this install is about to make.
install(CODE "
    set(FINAL_VALUE_BINARY_DIR [[${PROJECT_BINARY_DIR}]])
    set(FINAL_VALUE_INSTALL_DIRS [[${FINAL_VALUE_INSTALL_DIRS}]])
    include([[${PROJECT_SOURCE_DIR}/cmake/record-created-directories.cmake]])"
    COMPONENT ${component})

install(TARGETS final-value RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT ${component})
install(FILES "${man_page_gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT ${component})
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${changelog_gz}"
    DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT ${component})

add_custom_target(uninstall
    COMMAND "${CMAKE_COMMAND}"
            -D "MANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt"
            -D "DIRECTORIES=${PROJECT_BINARY_DIR}/install_directories.txt"
            -P "${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake"
    COMMENT "Removing what `cmake --install` put in place"
    VERBATIM)
