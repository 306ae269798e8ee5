# CPack pre-build script for the binary packages (cmake/cpack/per-package.cmake adds it).
# The staging install makes its folders with the builder's umask, and the packages would
# carry them so: under umask 077, drwx------ ./usr/. Every staged folder gets the packages'
# folder mode; the files already have the modes the install rules give them.

file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}"
    DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
