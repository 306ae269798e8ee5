# The manual page and the changelog, gzipped at build time as Debian wants them. gzip -n
# leaves the name and time stamp out of the header, so the same input gives the same bytes.

find_program(GZIP_EXECUTABLE gzip REQUIRED)

set(FINAL_VALUE_MAN_PAGE "${PROJECT_BINARY_DIR}/man/final-value.1")
configure_file(man/final-value.1.in "${FINAL_VALUE_MAN_PAGE}" @ONLY)
set(man_page_gz "${FINAL_VALUE_MAN_PAGE}.gz")
# NEWS is already a Debian changelog, under another name.
set(changelog "${PROJECT_BINARY_DIR}/doc/changelog")
configure_file(NEWS "${changelog}" COPYONLY)
set(changelog_gz "${changelog}.gz")
foreach(document IN ITEMS "${FINAL_VALUE_MAN_PAGE}" "${changelog}")
    add_custom_command(
        OUTPUT "${document}.gz"
        COMMAND "${GZIP_EXECUTABLE}" -9nkf "${document}"
        DEPENDS "${document}"
        COMMENT "Compressing ${document}"
        VERBATIM)
endforeach()
add_custom_target(documents ALL DEPENDS "${man_page_gz}" "${changelog_gz}")
