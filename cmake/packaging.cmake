# CPack settings for the Debian package: `cpack -G DEB` in the build folder.

set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VENDOR "the final-value authors")
set(CPACK_PACKAGE_CONTACT "${FINAL_VALUE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print the final value of A")
# No double quotes: CPack does not carry them through to the control file intact.
set(CPACK_PACKAGE_DESCRIPTION [[
final-value writes one line, 'The final value of A is 6', to standard
output and exits with status 0. It takes no options, ignores its arguments
and reads no standard input, environment or files. A line that cannot be
written is reported on standard error with exit status 1.]])
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
# Stage the one component, so that a package build writes install_manifest_final-value.txt
# and never the install_manifest.txt of the user's own install, which uninstall reads.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};final-value;/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FINAL_VALUE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

if(FINAL_VALUE_LINK_FORM STREQUAL "static")
    # Debian's checker mistakes a static PIE for a shared library without dependencies;
    # the package says it is not one.
    set(CPACK_FINAL_VALUE_LINTIAN_OVERRIDES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides")
    set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/add-lintian-overrides.cmake")
endif()
