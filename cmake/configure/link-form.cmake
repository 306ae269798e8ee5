# The link form, static or dynamic, and why, in final_value_link_form. A static PIE has no dynamic loader and no shared libstdc++ to map and
# relocate, but needs the C library's rcrt1.o, which Debian's glibc ships for some
# architectures only, and static C and C++ libraries, which some systems leave out. It also
# carries its C library's bugs for as long as it is installed, so AUTO links one only
# where that library is no older than the one the system runs.

include(${CMAKE_CURRENT_LIST_DIR}/debian-packages.cmake)
set(FINAL_VALUE_STATIC AUTO CACHE STRING
    "Link a static PIE: AUTO where the toolchain can link one, else a dynamic PIE; ON or OFF")
set_property(CACHE FINAL_VALUE_STATIC PROPERTY STRINGS AUTO ON OFF)
string(TOUPPER "${FINAL_VALUE_STATIC}" static_choice)
if(NOT static_choice MATCHES "^(AUTO|ON|OFF)$")
    message(FATAL_ERROR "FINAL_VALUE_STATIC is '${FINAL_VALUE_STATIC}': use AUTO, ON or OFF.")
endif()

# FINAL_VALUE_LINK_FORM, static or dynamic, is what is built; the tests and the package
# read it.
if(static_choice STREQUAL "OFF")
    set(FINAL_VALUE_LINK_FORM dynamic)
    set(link_form_reason "FINAL_VALUE_STATIC is OFF")
else()
    # Only a success is cached: once the missing libraries are installed, configuring again
    # is enough.
    if(NOT FINAL_VALUE_STATIC_PIE_LINKS)
        final_value_takes(FINAL_VALUE_STATIC_PIE_LINKS LINK -fPIE -static-pie NO_CACHE
            SOURCE "#include <iostream>\nint main() { std::cout << 1; }\n" LOG static_pie_log)
        if(FINAL_VALUE_STATIC_PIE_LINKS)
            set(FINAL_VALUE_STATIC_PIE_LINKS ON CACHE INTERNAL "The toolchain links a static PIE")
        endif()
    endif()
    if(FINAL_VALUE_STATIC_PIE_LINKS)
        final_value_finding(FINAL_VALUE_STATIC_PIE_LINKS)
        set(FINAL_VALUE_LINK_FORM static)
        set(link_form_reason "FINAL_VALUE_STATIC is ${static_choice} and a test program links as one")
        # Debian 12's cross toolchains carry a glibc many security updates behind the
        # system's own; a dynamic build runs with the target system's current one.
        # What dpkg says of both is asked at every configure, as an upgrade changes it. The
        # tests' builds of their own are given this build's answer (tests/CMakeLists.txt).
        if(DEFINED FINAL_VALUE_LIBC_PACKAGES)
            foreach(name IN ITEMS libc_a embedded_PACKAGE embedded_VERSION system_libc status)
                list(POP_FRONT FINAL_VALUE_LIBC_PACKAGES ${name})
            endforeach()
        else()
            execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libc.a
                OUTPUT_VARIABLE libc_a OUTPUT_STRIP_TRAILING_WHITESPACE)
            final_value_debian_packages(embedded "${libc_a}")
            set(embedded_PACKAGE "${embedded_0_PACKAGE}")
            set(embedded_VERSION "${embedded_0_VERSION}")
            execute_process(COMMAND "${DPKG_QUERY}" --show --showformat=\${Version} libc6
                OUTPUT_VARIABLE system_libc RESULT_VARIABLE status ERROR_QUIET)
            set(FINAL_VALUE_LIBC_PACKAGES "${libc_a}" "${embedded_PACKAGE}" "${embedded_VERSION}"
                "${system_libc}" "${status}")
        endif()
        if(NOT embedded_PACKAGE OR NOT status EQUAL 0)
            string(APPEND link_form_reason "; whether its C library is as new as the "
                "system's cannot be told here: dpkg does not know ${libc_a} or libc6")
        else()
            string(CONCAT versions "${embedded_PACKAGE} ${embedded_VERSION}, older than the system's "
                "libc6 ${system_libc}")
            execute_process(COMMAND dpkg --compare-versions "${embedded_VERSION}" lt
                "${system_libc}" RESULT_VARIABLE not_older)
            if(not_older EQUAL 0 AND static_choice STREQUAL "AUTO")
                set(FINAL_VALUE_LINK_FORM dynamic)
                string(CONCAT link_form_reason "FINAL_VALUE_STATIC is AUTO and the C library a static "
                    "PIE would embed is ${versions}")
            elseif(not_older EQUAL 0)
                message(WARNING "FINAL_VALUE_STATIC is ON: the static PIE embeds the C "
                    "library of ${versions}, without the security fixes between them. "
                    "Configure with -DFINAL_VALUE_STATIC=AUTO for a dynamic PIE, or link "
                    "against the target's own libc6-dev.")
                string(APPEND link_form_reason ", embedding the older C library of "
                    "${embedded_PACKAGE} ${embedded_VERSION}")
            else()
                string(APPEND link_form_reason ", with ${embedded_PACKAGE} "
                    "${embedded_VERSION}, no older than the system's libc6 ${system_libc}")
            endif()
        endif()
    else()
        set(FINAL_VALUE_LINK_FORM dynamic)
        # GNU ld cannot find a file, lld cannot open it; gold knows no option for a static PIE.
        string(REGEX MATCHALL "(cannot|unable to) (find|open) [^:\r\n]+|warning: [^\r\n]+|[^ :\r\n]+: unknown option"
            missing "${static_pie_log}")
        list(TRANSFORM missing REPLACE "^(.*): unknown option$" "the linker does not know \\1")
        list(REMOVE_DUPLICATES missing)
        list(JOIN missing ", " missing)
        if(missing STREQUAL "")
            set(missing "a test program did not link with -static-pie")
        endif()
        set(link_form_reason "FINAL_VALUE_STATIC is AUTO and no static PIE links here: ${missing}")
        if(static_choice STREQUAL "ON")
            message(FATAL_ERROR
                "FINAL_VALUE_STATIC is ON, but this toolchain cannot link a static PIE: "
                "${missing}.\n"
                "A static PIE needs the C library's rcrt1.o and static C and C++ libraries. "
                "On Debian they are in libc6-dev and libstdc++-<GCC's major version>-dev "
                "(for a cross build, their -cross packages), though Debian's glibc ships "
                "rcrt1.o for some architectures only; on Fedora they are in glibc-static and "
                "libstdc++-static.\n"
                "For a dynamic PIE, configure with -DFINAL_VALUE_STATIC=AUTO or OFF.")
        endif()
    endif()
endif()
message(STATUS "final-value: linking a ${FINAL_VALUE_LINK_FORM} PIE (${link_form_reason})")

add_library(final_value_link_form INTERFACE)
if(FINAL_VALUE_LINK_FORM STREQUAL "static")
    target_link_options(final_value_link_form INTERFACE -static-pie)
else()
    final_value_use_if_taken(final_value_link_form LINK -pie)
endif()
