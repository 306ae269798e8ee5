# CPack pre-build script for the binary packages: the staging install makes its folders
# with the builder's umask (under 077, drwx------ ./usr/), which the packages would carry.

file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}"
    DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
