# CPack reads this as it starts each package: the settings of one kind of package.

# CPack, rpmbuild, dpkg-deb and `cmake -E tar` all read it from the environment.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_FINAL_VALUE_SOURCE_DATE_EPOCH}")
endif()

# CPack's archives name each file through the C library's character conversion, which the C
# locale limits to ASCII: there a build folder named in UTF-8, /home/jürgen/..., could not be
# packaged. C.UTF-8 names the same bytes and says everything else as the C locale does.
if(NOT "$ENV{LC_ALL}" STREQUAL "")
    set(character_locale "$ENV{LC_ALL}")
    set(character_variable LC_ALL)
elseif(NOT "$ENV{LC_CTYPE}" STREQUAL "")
    set(character_locale "$ENV{LC_CTYPE}")
    set(character_variable LC_CTYPE)
else()
    set(character_locale "$ENV{LANG}")
    set(character_variable LC_CTYPE)
endif()
if(character_locale MATCHES "^(C|POSIX)?$")
    set(ENV{${character_variable}} C.UTF-8)
endif()

if(NOT CPACK_PACKAGE_FILE_NAME STREQUAL CPACK_SOURCE_PACKAGE_FILE_NAME)
    list(APPEND CPACK_PRE_BUILD_SCRIPTS "${CPACK_FINAL_VALUE_SOURCE_DIR}/cmake/cpack/folder-modes.cmake")
endif()

if(CPACK_GENERATOR STREQUAL "DEB")
    list(APPEND CPACK_POST_BUILD_SCRIPTS "${CPACK_FINAL_VALUE_SOURCE_DIR}/cmake/cpack/deb-finish.cmake")
    if(CPACK_FINAL_VALUE_TARGET_LIBRARY_DIRS)
        # deb-finish.cmake gives a dynamic cross build its Depends.
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    endif()
elseif(CPACK_GENERATOR STREQUAL "RPM")
    # The project's MIT licence, and those of the libraries a static executable embeds.
    file(READ "${CPACK_FINAL_VALUE_LICENSE}" CPACK_RPM_PACKAGE_LICENSE)
elseif(CPACK_PACKAGE_FILE_NAME STREQUAL CPACK_SOURCE_PACKAGE_FILE_NAME)
    include("${CPACK_FINAL_VALUE_SOURCE_DIR}/cmake/cpack/source-tarball.cmake")
    list(APPEND CPACK_POST_BUILD_SCRIPTS
        "${CPACK_FINAL_VALUE_SOURCE_DIR}/cmake/cpack/source-tarball.cmake")
elseif(CPACK_GENERATOR STREQUAL "TGZ")
    # CPack 3.25 writes an archive's entries in the order the file system lists them, but
    # sorts those of a component install: so the one component is installed as one.
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${CPACK_FINAL_VALUE_BINARY_DIR};${CPACK_PACKAGE_NAME};ALL;/")
    set(CPACK_COMPONENTS_ALL final-value)
    set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
