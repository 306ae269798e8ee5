# The manual page and the changelog, gzipped at build time as Debian wants them. gzip -n
# leaves the name and time stamp out of the header, so the same input gives the same bytes.

find_program(GZIP_EXECUTABLE gzip REQUIRED)

set(FINAL_VALUE_MAN_PAGE "${PROJECT_BINARY_DIR}/man/final-value.1")
configure_file(man/final-value.1.in "${FINAL_VALUE_MAN_PAGE}" @ONLY)
set(man_page_gz "${FINAL_VALUE_MAN_PAGE}.gz")
# NEWS is already a Debian changelog; it only needs the name Debian gives it.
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

# The static package's lintian overrides, each only where the lintian here needs it: one
# that lintian knows better than to need is reported as unused. Without lintian, all are
# kept, for whichever checks the package.
if(FINAL_VALUE_LINK_FORM STREQUAL "static")
    set(FINAL_VALUE_LINTIAN_OVERRIDES "${PROJECT_BINARY_DIR}/doc/lintian-overrides")
    file(READ "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides" overrides)
    find_program(LINTIAN_EXPLAIN_TAGS lintian-explain-tags NO_CACHE)
    if(LINTIAN_EXPLAIN_TAGS)
        # A lintian that checks the field's value knows the field. Asked again where
        # lintian is another, by its path or time stamp.
        file(TIMESTAMP "${LINTIAN_EXPLAIN_TAGS}" lintian "%s")
        set(lintian "${LINTIAN_EXPLAIN_TAGS} ${lintian}")
        if(NOT FINAL_VALUE_LINTIAN_ASKED STREQUAL lintian)
            execute_process(COMMAND "${LINTIAN_EXPLAIN_TAGS}" invalid-value-in-static-built-using-field
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
            string(COMPARE EQUAL "${status}" 0 knows)
            set(FINAL_VALUE_LINTIAN_KNOWS_STATIC_BUILT_USING ${knows} CACHE INTERNAL
                "The lintian asked knows Static-Built-Using")
            set(FINAL_VALUE_LINTIAN_ASKED "${lintian}" CACHE INTERNAL
                "The lintian-explain-tags asked, and its time stamp")
        endif()
        if(FINAL_VALUE_LINTIAN_KNOWS_STATIC_BUILT_USING)
            string(REGEX REPLACE "(#[^\n]*\n)*final-value: unknown-field Static-Built-Using\n"
                "" overrides "${overrides}")
        endif()
    endif()
    file(CONFIGURE OUTPUT "${FINAL_VALUE_LINTIAN_OVERRIDES}" CONTENT "${overrides}" @ONLY)
endif()
