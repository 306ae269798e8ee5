# What a static executable embeds, for the packages to declare: its linker lists what it
# opened, and cmake/post-link/embedded-libraries.cmake reads that list after each link.
set(FINAL_VALUE_COPYRIGHT "${PROJECT_BINARY_DIR}/doc/copyright")
set(FINAL_VALUE_SUBSTVARS "${PROJECT_BINARY_DIR}/doc/substvars")
set(FINAL_VALUE_LICENSE "${PROJECT_BINARY_DIR}/doc/license")
set(link_inputs_name final-value.inputs)
set(link_inputs "${PROJECT_BINARY_DIR}/${link_inputs_name}")
set(FINAL_VALUE_LISTS_INPUTS OFF)
if(FINAL_VALUE_LINK_FORM STREQUAL "static")
    # Named relative to the build folder, where the link runs: the compiler driver splits
    # -Wl, at every comma, and a path may hold one.
    check_linker_flag(CXX "${final_value_link_check};-Wl,--dependency-file=/dev/null"
        FINAL_VALUE_TAKES_DEPENDENCY_FILE)
    if(FINAL_VALUE_TAKES_DEPENDENCY_FILE)
        set(FINAL_VALUE_LISTS_INPUTS ON)
        target_link_options(final-value PRIVATE -Wl,--dependency-file=${link_inputs_name})
        # CMake 3.27 and later add a --dependency-file of their own after ours, which the
        # linker would write instead, unless the target does not depend on its shared
        # libraries' files, of which a static PIE has none.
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
            -D "SOURCE_COPYRIGHT=${PROJECT_SOURCE_DIR}/packaging/debian/copyright"
            -D "COPYRIGHT=${FINAL_VALUE_COPYRIGHT}" -D "SUBSTVARS=${FINAL_VALUE_SUBSTVARS}"
            -D "LICENSE=${FINAL_VALUE_LICENSE}"
            -P "${PROJECT_SOURCE_DIR}/cmake/post-link/embedded-libraries.cmake"
    BYPRODUCTS "${FINAL_VALUE_COPYRIGHT}" "${FINAL_VALUE_SUBSTVARS}" "${FINAL_VALUE_LICENSE}"
    COMMENT "Listing what final-value embeds"
    VERBATIM)
