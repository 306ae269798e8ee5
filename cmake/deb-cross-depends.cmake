# CPack pre-build script for the Debian package of a dynamic cross build. Its Depends come
# from dpkg-shlibdeps, as CPack's would, with two differences: the search covers the
# directories where the cross compiler finds the target's libraries, and the names that
# Debian's cross toolchain packages give (libc6:arm64, libgcc-s1-arm64-cross) become those
# of the target's own packages (libc6, libgcc-s1).
set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${work}/debian")
file(TOUCH "${work}/debian/control")
set(search "")
foreach(dir IN LISTS CPACK_FINAL_VALUE_TARGET_LIBRARY_DIRS)
    list(APPEND search "-l${dir}")
endforeach()
execute_process(
    COMMAND dpkg-shlibdeps ${search} -O
            "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/final-value"
    WORKING_DIRECTORY "${work}"
    OUTPUT_VARIABLE depends ERROR_VARIABLE errors RESULT_VARIABLE status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps failed:\n${errors}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" depends "${depends}")
set(arch "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
string(REGEX REPLACE "(:${arch}|-${arch}-cross)" "" depends "${depends}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
