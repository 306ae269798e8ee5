# CPack reads this as it starts each package, with CPACK_GENERATOR naming that package's
# generator: the settings that belong to one kind of package only.

if(CPACK_GENERATOR STREQUAL "DEB")
    if(CPACK_FINAL_VALUE_LINTIAN_OVERRIDES)
        list(APPEND CPACK_PRE_BUILD_SCRIPTS
            "${CPACK_FINAL_VALUE_SOURCE_DIR}/cmake/add-lintian-overrides.cmake")
    endif()
    if(CPACK_FINAL_VALUE_TARGET_LIBRARY_DIRS)
        list(APPEND CPACK_PRE_BUILD_SCRIPTS
            "${CPACK_FINAL_VALUE_SOURCE_DIR}/cmake/deb-cross-depends.cmake")
    endif()
elseif(CPACK_PACKAGE_FILE_NAME STREQUAL CPACK_SOURCE_PACKAGE_FILE_NAME)
    include("${CPACK_FINAL_VALUE_SOURCE_DIR}/cmake/stage-tracked-files.cmake")
endif()
