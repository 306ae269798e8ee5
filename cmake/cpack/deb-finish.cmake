# CPack post-build script for the Debian package: what CPack cannot do itself. It packs the
# package again with dpkg-deb, which writes its members as root's, not with the builder's
# umask, with times from SOURCE_DATE_EPOCH, and adds:
# - Built-Using and Static-Built-Using, which CPack has no variables for;
# - for a static executable, the lintian overrides, which only the .deb carries;
# - for a dynamic cross build, Depends from dpkg-shlibdeps, told where the cross compiler
#   finds the target's libraries (CPack's own call cannot find them), with the cross
#   packages' names (libc6:arm64, libgcc-s1-arm64-cross) made the target's (libc6, libgcc-s1).

set(tree "${CPACK_TOPLEVEL_DIRECTORY}/deb-finish")
set(directory_mode ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# Each misc:NAME=VALUE with a value, as a field.
file(STRINGS "${CPACK_FINAL_VALUE_SUBSTVARS}" substvars)
set(fields "")
foreach(line IN LISTS substvars)
    if(line MATCHES "^misc:([A-Za-z-]+)=(.+)$")
        string(APPEND fields "${CMAKE_MATCH_1}: ${CMAKE_MATCH_2}\n")
    endif()
endforeach()
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}"
        COMMAND_ERROR_IS_FATAL ANY)

    if(CPACK_FINAL_VALUE_LINTIAN_OVERRIDES)
        set(dir "${tree}/usr/share/lintian/overrides")
        file(MAKE_DIRECTORY "${dir}")
        file(CHMOD "${tree}/usr/share/lintian" "${dir}" PERMISSIONS ${directory_mode})
        file(COPY_FILE "${CPACK_FINAL_VALUE_LINTIAN_OVERRIDES}" "${dir}/${CPACK_PACKAGE_NAME}")
        file(CHMOD "${dir}/${CPACK_PACKAGE_NAME}"
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        # dpkg-deb does not remake md5sums; the checker and debsums read it.
        file(MD5 "${dir}/${CPACK_PACKAGE_NAME}" sum)
        file(APPEND "${tree}/DEBIAN/md5sums"
            "${sum}  usr/share/lintian/overrides/${CPACK_PACKAGE_NAME}\n")
    endif()

    if(CPACK_FINAL_VALUE_TARGET_LIBRARY_DIRS)
        set(search "")
        foreach(dir IN LISTS CPACK_FINAL_VALUE_TARGET_LIBRARY_DIRS)
            list(APPEND search "-l${dir}")
        endforeach()
        file(MAKE_DIRECTORY "${tree}.shlibdeps/debian")
        file(TOUCH "${tree}.shlibdeps/debian/control")
        execute_process(
            COMMAND dpkg-shlibdeps ${search} -O "${tree}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/final-value"
            WORKING_DIRECTORY "${tree}.shlibdeps"
            OUTPUT_VARIABLE depends ERROR_VARIABLE errors RESULT_VARIABLE status
            OUTPUT_STRIP_TRAILING_WHITESPACE)
        file(REMOVE_RECURSE "${tree}.shlibdeps")
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "dpkg-shlibdeps failed:\n${errors}")
        endif()
        string(REGEX REPLACE "^shlibs:Depends=" "" depends "${depends}")
        set(arch "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
        string(REGEX REPLACE "(:${arch}|-${arch}-cross)" "" depends "${depends}")
        string(APPEND fields "Depends: ${depends}\n")
    endif()

    # After the fields CPack wrote, in the same paragraph: CPack ends it with a blank line.
    file(READ "${tree}/DEBIAN/control" control)
    string(STRIP "${control}" control)
    string(APPEND control "\n${fields}")
    file(WRITE "${tree}/DEBIAN/control" "${control}")
    file(CHMOD "${tree}/DEBIAN" PERMISSIONS ${directory_mode})
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build "${tree}" "${deb}"
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE_RECURSE "${tree}")
