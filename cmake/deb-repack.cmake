# CPack post-build script for the Debian package (cmake/cpack-per-package.cmake adds it).
# CPack can write neither the fields that say what a static executable embeds (Built-Using,
# Static-Built-Using) nor ar members whose modes are not the builder's umask's. So the
# package is packed again by dpkg-deb, Debian's own tool, with the fields that the build
# listed after the link: dpkg-deb writes its members as root's, rw-r--r--, and its times
# from SOURCE_DATE_EPOCH. CPack computes the checksum afterwards.

set(tree "${CPACK_TOPLEVEL_DIRECTORY}/deb-repack")
file(READ "${CPACK_FINAL_VALUE_DEB_FIELDS}" fields)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}"
        COMMAND_ERROR_IS_FATAL ANY)
    # After the fields CPack wrote, in the same paragraph: CPack ends it with a blank line.
    file(READ "${tree}/DEBIAN/control" control)
    string(STRIP "${control}" control)
    file(WRITE "${tree}/DEBIAN/control" "${control}\n${fields}")
    file(CHMOD "${tree}/DEBIAN" PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build "${tree}" "${deb}"
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE_RECURSE "${tree}")
