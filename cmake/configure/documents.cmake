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

# The copyright file, and the Debian package's fields that say what a static executable
# embeds, made anew after each link from the list of what the linker opened.
set(FINAL_VALUE_COPYRIGHT "${PROJECT_BINARY_DIR}/doc/copyright")
set(FINAL_VALUE_SUBSTVARS "${PROJECT_BINARY_DIR}/doc/substvars")
set(FINAL_VALUE_LICENSE "${PROJECT_BINARY_DIR}/doc/license")
set(link_inputs_name final-value.inputs)
set(link_inputs "${PROJECT_BINARY_DIR}/${link_inputs_name}")
set(FINAL_VALUE_LISTS_INPUTS OFF)
if(FINAL_VALUE_LINK_FORM STREQUAL "static")
    # Named relative to the build folder, where the link runs: the compiler driver splits
    # -Wl, at every comma, and a path may hold one.
    final_value_takes(FINAL_VALUE_TAKES_DEPENDENCY_FILE LINK -Wl,--dependency-file=/dev/null)
    if(FINAL_VALUE_TAKES_DEPENDENCY_FILE)
        set(FINAL_VALUE_LISTS_INPUTS ON)
        target_link_options(final-value PRIVATE -Wl,--dependency-file=${link_inputs_name})
        # CMake 3.27 and later, with a linker that takes the flag, add a --dependency-file
        # of their own after ours, and a linker writes only the last it is given. They
        # leave theirs out where the target does not depend on the files of the shared
        # libraries it links, of which a static PIE has none.
        set_property(TARGET final-value PROPERTY LINK_DEPENDS_NO_SHARED ON)
        # A list left from an earlier link must not stand in for one this link did not write.
        add_custom_command(TARGET final-value PRE_LINK
            COMMAND "${CMAKE_COMMAND}" -E rm -f "${link_inputs}" VERBATIM)
    endif()
endif()
add_custom_command(TARGET final-value POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -D FORM=${FINAL_VALUE_LINK_FORM} -D "INPUTS=${link_inputs}"
            -D LISTS_INPUTS=${FINAL_VALUE_LISTS_INPUTS}
            -D "BINARY_DIR=${PROJECT_BINARY_DIR}"
            -D "SOURCE_COPYRIGHT=${PROJECT_SOURCE_DIR}/packaging/copyright"
            -D "COPYRIGHT=${FINAL_VALUE_COPYRIGHT}" -D "SUBSTVARS=${FINAL_VALUE_SUBSTVARS}"
            -D "LICENSE=${FINAL_VALUE_LICENSE}"
            -P "${PROJECT_SOURCE_DIR}/cmake/build/embedded-libraries.cmake"
    BYPRODUCTS "${FINAL_VALUE_COPYRIGHT}" "${FINAL_VALUE_SUBSTVARS}" "${FINAL_VALUE_LICENSE}"
    COMMENT "Listing what final-value embeds"
    VERBATIM)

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
        final_value_finding(FINAL_VALUE_LINTIAN_ASKED)
        final_value_finding(FINAL_VALUE_LINTIAN_KNOWS_STATIC_BUILT_USING)
        if(FINAL_VALUE_LINTIAN_KNOWS_STATIC_BUILT_USING)
            string(REGEX REPLACE "(#[^\n]*\n)*final-value: unknown-field Static-Built-Using\n"
                "" overrides "${overrides}")
        endif()
    endif()
    file(CONFIGURE OUTPUT "${FINAL_VALUE_LINTIAN_OVERRIDES}" CONTENT "${overrides}" @ONLY)
endif()
