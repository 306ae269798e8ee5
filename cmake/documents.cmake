# The manual page and the Debian-style changelog, both gzipped at build time as Debian
# wants them.

find_program(GZIP_EXECUTABLE gzip REQUIRED)

set(FINAL_VALUE_MAN_PAGE "${PROJECT_BINARY_DIR}/man/final-value.1")
configure_file(man/final-value.1.in "${FINAL_VALUE_MAN_PAGE}" @ONLY)
set(man_page_gz "${FINAL_VALUE_MAN_PAGE}.gz")
set(changelog "${PROJECT_BINARY_DIR}/doc/changelog")
set(changelog_gz "${changelog}.gz")

add_custom_command(
    OUTPUT "${man_page_gz}"
    COMMAND "${CMAKE_COMMAND}" -D "GZIP=${GZIP_EXECUTABLE}" -D "INPUT=${FINAL_VALUE_MAN_PAGE}"
            -D "OUTPUT=${man_page_gz}" -P "${PROJECT_SOURCE_DIR}/cmake/gzip-file.cmake"
    DEPENDS "${FINAL_VALUE_MAN_PAGE}" "${PROJECT_SOURCE_DIR}/cmake/gzip-file.cmake"
    COMMENT "Compressing the manual page"
    VERBATIM)

add_custom_command(
    OUTPUT "${changelog_gz}"
    COMMAND "${CMAKE_COMMAND}" -D "NEWS=${PROJECT_SOURCE_DIR}/NEWS" -D "OUTPUT=${changelog}"
            -D "VERSION=${PROJECT_VERSION}" -D "RELEASE_DATE=${FINAL_VALUE_RELEASE_DATE}"
            -D "MAINTAINER=${FINAL_VALUE_MAINTAINER}"
            -P "${PROJECT_SOURCE_DIR}/cmake/news-to-changelog.cmake"
    COMMAND "${CMAKE_COMMAND}" -D "GZIP=${GZIP_EXECUTABLE}" -D "INPUT=${changelog}"
            -D "OUTPUT=${changelog_gz}" -P "${PROJECT_SOURCE_DIR}/cmake/gzip-file.cmake"
    DEPENDS "${PROJECT_SOURCE_DIR}/NEWS" "${PROJECT_SOURCE_DIR}/cmake/news-to-changelog.cmake"
            "${PROJECT_SOURCE_DIR}/cmake/gzip-file.cmake"
    COMMENT "Making the changelog from NEWS"
    VERBATIM)

add_custom_target(documents ALL DEPENDS "${man_page_gz}" "${changelog_gz}")
