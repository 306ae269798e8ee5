include(GNUInstallDirs)

install(TARGETS final-value RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${man_page_gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${changelog_gz}"
    DESTINATION "${CMAKE_INSTALL_DOCDIR}")
