# CPack settings: `--target package` makes the Debian package, the RPM and a binary tarball,
# `--target package_source` the source tarball, each with a SHA-256 file beside it.

# CPack reads back every value exactly as it is set here: quotes, '\' and '$' included.
set(CPACK_VERBATIM_VARIABLES TRUE)
set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VENDOR "the final-value authors")
set(CPACK_PACKAGE_CONTACT "${FINAL_VALUE_MAINTAINER}")
# packaging/description: the summary on its first line, the description below it.
file(READ "${PROJECT_SOURCE_DIR}/packaging/description" description)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/packaging/description")
final_value_cut("${description}" "\n" CPACK_PACKAGE_DESCRIPTION_SUMMARY
    CPACK_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
# The source tarball's RPM spec takes these as configure read them: source-tarball.cmake
# refuses a build folder whose NEWS or description is not the commit's.
set(CPACK_FINAL_VALUE_SPEC_SOURCES NEWS packaging/description)
foreach(source IN LISTS CPACK_FINAL_VALUE_SPEC_SOURCES)
    file(READ "${PROJECT_SOURCE_DIR}/${source}" text)
    string(MAKE_C_IDENTIFIER "${source}" key)
    string(SHA256 CPACK_FINAL_VALUE_SHA256_${key} "${text}")
endforeach()
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# The mode of every folder in the packages, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Stage the one component, so that a package build leaves the record of the user's own
# installs, which uninstall reads, as it was.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};final-value;/")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack/per-package.cmake")
set(CPACK_FINAL_VALUE_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
# The time stamps where the builder sets no SOURCE_DATE_EPOCH, so that the same tree gives
# the same packages on any day.
set(CPACK_FINAL_VALUE_SOURCE_DATE_EPOCH "${FINAL_VALUE_NEWS_EPOCH}")
set(CPACK_FINAL_VALUE_BINARY_DIR "${PROJECT_BINARY_DIR}")
# Written after each link: what the executable embeds.
set(CPACK_FINAL_VALUE_SUBSTVARS "${FINAL_VALUE_SUBSTVARS}")
set(CPACK_FINAL_VALUE_LICENSE "${FINAL_VALUE_LICENSE}")

# The names of the target, not of the build machine. The compiler gives its GNU triplet;
# dpkg gives Debian's name for it, below. rpm names the processor as GNU does, but for these.
if(CMAKE_CXX_COMPILER_TARGET)
    set(triplet "${CMAKE_CXX_COMPILER_TARGET}")
else()
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -dumpmachine
        OUTPUT_VARIABLE triplet OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
string(REGEX MATCH "^[^-]+" processor "${triplet}")
# Debian's two 32-bit ARM ports share the processor name: the ABI tells them apart.
set(rpm_name_of_arm-linux-gnueabihf armv7hl)  # armhf: ARMv7, hard float
set(rpm_name_of_arm-linux-gnueabi armv5tel)   # armel: ARMv5TE, soft float
set(rpm_name_of_i386 i686)
set(rpm_name_of_powerpc64le ppc64le)
string(REGEX REPLACE "-unknown-|-pc-" "-" plain_triplet "${triplet}")
if(DEFINED rpm_name_of_${plain_triplet})
    set(processor "${rpm_name_of_${plain_triplet}}")
elseif(DEFINED rpm_name_of_${processor})
    set(processor "${rpm_name_of_${processor}}")
endif()

set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-linux-${processor}")
set(CPACK_GENERATOR TGZ)

# The Debian package, with Debian's name for the target, from dpkg itself.
# FINAL_VALUE_DEB_LEFT_OUT and FINAL_VALUE_RPM_LEFT_OUT say why a package is not made, for
# the package tests to report.
find_program(DPKG_ARCHITECTURE dpkg-architecture)
# CPack's Debian generator runs file(1) on what it packs.
find_program(FILE_EXECUTABLE file)
if(NOT DPKG_ARCHITECTURE)
    set(FINAL_VALUE_DEB_LEFT_OUT
        "No Debian package: dpkg-architecture was not found (Debian package: dpkg-dev)")
elseif(NOT FILE_EXECUTABLE)
    string(CONCAT FINAL_VALUE_DEB_LEFT_OUT "No Debian package: file, which CPack's Debian "
        "generator runs, was not found (Debian package: file)")
else()
    set(FINAL_VALUE_DEB_LEFT_OUT "")
    execute_process(COMMAND "${DPKG_ARCHITECTURE}" --host-type "${triplet}" --query DEB_HOST_ARCH
        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FINAL_VALUE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(FINAL_VALUE_LINK_FORM STREQUAL "static")
    # A static PIE needs no shared library: dpkg-shlibdeps would find nothing to depend on.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    # lintian mistakes a static PIE for a shared library, and more: one fixed file, whatever
    # lintian this machine has, so that the package is the same on any machine.
    set(CPACK_FINAL_VALUE_LINTIAN_OVERRIDES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides")
elseif(CMAKE_CROSSCOMPILING)
    # dpkg-shlibdeps finds a cross toolchain's libraries only in the folders of the ones the
    # compiler links, and of the dynamic loader, which a program may need by name too,
    # wherever the target's C library package puts it: mips64el's n64 loader lies in lib64/.
    set(libraries "")
    foreach(library IN ITEMS libc.so.6 libstdc++.so.6)
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${library}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        list(APPEND libraries "${path}")
    endforeach()
    execute_process(COMMAND dpkg-query --listfiles "libc6-${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}-cross"
        OUTPUT_VARIABLE listed ERROR_QUIET)
    string(REGEX MATCHALL "[^\n]+/ld[^/\n]*\\.so[.0-9]*" loaders "${listed}")
    foreach(path IN LISTS libraries loaders)
        cmake_path(GET path PARENT_PATH dir)
        file(REAL_PATH "${dir}" dir)
        list(APPEND CPACK_FINAL_VALUE_TARGET_LIBRARY_DIRS "${dir}")
    endforeach()
    list(REMOVE_DUPLICATES CPACK_FINAL_VALUE_TARGET_LIBRARY_DIRS)
endif()

# The RPM.
find_program(RPMBUILD rpmbuild)
# Bytes beyond ASCII: letters in UTF-8 or another encoding, which neither shell nor rpm reads.
string(ASCII 128 first_non_ascii)
string(ASCII 255 last_non_ascii)
set(non_ascii "${first_non_ascii}-${last_non_ascii}")
if(NOT RPMBUILD)
    set(FINAL_VALUE_RPM_LEFT_OUT "No RPM: rpmbuild was not found (Debian package: rpm)")
elseif(PROJECT_BINARY_DIR MATCHES "[^-A-Za-z0-9_./+,:=@${non_ascii}]")
    # CPack writes the build folder's path, as it is, into the shell steps and macros of
    # the file that rpmbuild reads: a space, a '$', a quote or a '%' there would be read as
    # shell or macro text.
    string(CONCAT FINAL_VALUE_RPM_LEFT_OUT "No RPM: rpmbuild would read the '${CMAKE_MATCH_0}' "
        "in the build folder's path as shell or macro text; build in a folder whose path has "
        "only letters, digits and -_./+,:=@")
else()
    set(FINAL_VALUE_RPM_LEFT_OUT "")
    list(APPEND CPACK_GENERATOR RPM)
endif()
foreach(left_out IN ITEMS "${FINAL_VALUE_DEB_LEFT_OUT}" "${FINAL_VALUE_RPM_LEFT_OUT}")
    if(left_out)
        message(STATUS "${left_out}")
    endif()
endforeach()
set(CPACK_RPM_PACKAGE_ARCHITECTURE "${processor}")
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_SUMMARY "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# The licence is marked as one, so that an install without documentation still has it.
set(CPACK_RPM_USER_FILELIST "%license /usr/${CMAKE_INSTALL_DOCDIR}/copyright")
# rpm would take a static PIE's GNU hash table for a need of the dynamic loader's, which it
# never uses: a static program requires nothing.
if(FINAL_VALUE_LINK_FORM STREQUAL "static")
    set(CPACK_RPM_PACKAGE_AUTOREQ OFF)
endif()
# rpm's own standard directories; the package owns only its documentation folder.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/share/man /usr/share/man/man1)
include(cmake/configure/rpm-changelog.cmake)
set(CPACK_RPM_CHANGELOG_FILE "${PROJECT_BINARY_DIR}/rpm/changelog")
rpm_changelog_from_news("${PROJECT_SOURCE_DIR}/NEWS" "${CPACK_RPM_PACKAGE_RELEASE}"
    "${CPACK_RPM_CHANGELOG_FILE}")
# No relocation: the documents stay where rpm expects them.
set(CPACK_PACKAGE_RELOCATABLE OFF)
# CPack has stripped the program and compressed the documents; rpm's own passes would
# make the RPM's program differ from the other packages'.
set(CPACK_RPM_SPEC_INSTALL_POST "%{nil}")
# The packager ('%' doubled, as rpm expands macros in a definition); a header without the
# build's time and machine; no /usr/lib/.build-id links to debugging information that no
# package here ships.
string(REPLACE "%" "%%" rpm_packager "${FINAL_VALUE_MAINTAINER}")
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${rpm_packager}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _build_id_links none")

# The source tarball: the tracked files, in one folder named for the release.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}")
