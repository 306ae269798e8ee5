# CPack pre-build script for the Debian package alone (cmake/cpack-per-package.cmake adds
# it): puts the lintian overrides into the staging tree, so `cmake --install`, the RPM and the
# tarball do not carry them. Debian's checker looks for them at this fixed path, whatever
# the install prefix.
set(dir "${CPACK_TEMPORARY_DIRECTORY}/usr/share/lintian/overrides")
file(MAKE_DIRECTORY "${dir}")
# The mode of the directories that the staging install made, not one from the umask.
cmake_path(GET dir PARENT_PATH lintian)
file(CHMOD "${lintian}" "${dir}" PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
file(COPY_FILE "${CPACK_FINAL_VALUE_LINTIAN_OVERRIDES}" "${dir}/${CPACK_PACKAGE_NAME}")
file(CHMOD "${dir}/${CPACK_PACKAGE_NAME}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
