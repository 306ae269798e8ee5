# The link form, static or dynamic, and why, in final_value_link_form. A static PIE has no
# loader and no shared libstdc++ to map and relocate, but needs rcrt1.o and static C and C++
# libraries, and carries its C library's bugs for as long as it is installed: so AUTO links
# one only where that library is no older than the one the system runs.

include(${CMAKE_CURRENT_LIST_DIR}/debian-packages.cmake)
set(FINAL_VALUE_STATIC AUTO CACHE STRING
    "Link a static PIE: AUTO where the toolchain can link one, else a dynamic PIE; ON or OFF")
set_property(CACHE FINAL_VALUE_STATIC PROPERTY STRINGS AUTO ON OFF)
string(TOUPPER "${FINAL_VALUE_STATIC}" static_choice)
if(NOT static_choice MATCHES "^(AUTO|ON|OFF)$")
    message(FATAL_ERROR "FINAL_VALUE_STATIC is '${FINAL_VALUE_STATIC}': use AUTO, ON or OFF.")
endif()

# FINAL_VALUE_LINK_FORM, static or dynamic, is read by the tests and the packages.
if(static_choice STREQUAL "OFF")
    set(FINAL_VALUE_LINK_FORM dynamic)
    set(link_form_reason "FINAL_VALUE_STATIC is OFF")
else()
    # Only a success is cached: once the missing libraries are installed, configuring again
    # is enough.
    if(NOT FINAL_VALUE_STATIC_PIE_LINKS)
        message(CHECK_START "Checking whether a static PIE links")
        try_compile(FINAL_VALUE_STATIC_PIE_LINKS
            SOURCE_FROM_CONTENT probe.cpp "#include <iostream>\nint main() { std::cout << 1; }\n"
            COMPILE_DEFINITIONS -Werror ${CMAKE_CXX_COMPILE_OPTIONS_PIE}
            LINK_OPTIONS ${final_value_link_check} -static-pie
            OUTPUT_VARIABLE static_pie_log
            NO_CACHE)
        if(FINAL_VALUE_STATIC_PIE_LINKS)
            message(CHECK_PASS "yes")
            set(FINAL_VALUE_STATIC_PIE_LINKS ON CACHE INTERNAL "The toolchain links a static PIE")
        else()
            message(CHECK_FAIL "no")
        endif()
    endif()
    if(FINAL_VALUE_STATIC_PIE_LINKS)
        set(FINAL_VALUE_LINK_FORM static)
        set(link_form_reason "FINAL_VALUE_STATIC is ${static_choice} and a test program links as one")
        # Debian 12's cross toolchains carry a glibc many security updates behind the
        # system's. dpkg is asked at every configure, as an upgrade changes its answers; the
        # tests' own builds are given this build's answers (tests/CMakeLists.txt).
        if(NOT DEFINED FINAL_VALUE_DPKG_LIBC6_STATUS)
            execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libc.a
                OUTPUT_VARIABLE FINAL_VALUE_DPKG_LIBC_A OUTPUT_STRIP_TRAILING_WHITESPACE)
            final_value_debian_packages(embedded "${FINAL_VALUE_DPKG_LIBC_A}")
            set(FINAL_VALUE_DPKG_LIBC_A_PACKAGE "${embedded_0_PACKAGE}")
            set(FINAL_VALUE_DPKG_LIBC_A_VERSION "${embedded_0_VERSION}")
            execute_process(COMMAND "${DPKG_QUERY}" --show --showformat=\${Version} libc6
                OUTPUT_VARIABLE FINAL_VALUE_DPKG_LIBC6_VERSION
                RESULT_VARIABLE FINAL_VALUE_DPKG_LIBC6_STATUS ERROR_QUIET)
        endif()
        set(embedded "${FINAL_VALUE_DPKG_LIBC_A_PACKAGE} ${FINAL_VALUE_DPKG_LIBC_A_VERSION}")
        set(system "libc6 ${FINAL_VALUE_DPKG_LIBC6_VERSION}")
        if(NOT FINAL_VALUE_DPKG_LIBC_A_PACKAGE OR NOT FINAL_VALUE_DPKG_LIBC6_STATUS EQUAL 0)
            string(APPEND link_form_reason "; whether its C library is as new as the system's "
                "cannot be told here: dpkg does not know ${FINAL_VALUE_DPKG_LIBC_A} or libc6")
        else()
            execute_process(COMMAND dpkg --compare-versions "${FINAL_VALUE_DPKG_LIBC_A_VERSION}"
                lt "${FINAL_VALUE_DPKG_LIBC6_VERSION}" RESULT_VARIABLE not_older)
            if(not_older EQUAL 0 AND static_choice STREQUAL "AUTO")
                set(FINAL_VALUE_LINK_FORM dynamic)
                string(CONCAT link_form_reason "FINAL_VALUE_STATIC is AUTO and the C library a static "
                    "PIE would embed is ${embedded}, older than the system's ${system}")
            elseif(not_older EQUAL 0)
                message(WARNING "FINAL_VALUE_STATIC is ON: the static PIE embeds the C "
                    "library of ${embedded}, older than the system's ${system}, without the "
                    "security fixes between them. Configure with -DFINAL_VALUE_STATIC=AUTO for "
                    "a dynamic PIE, or link against the target's own libc6-dev.")
                string(APPEND link_form_reason ", embedding the older C library of ${embedded}")
            else()
                string(APPEND link_form_reason ", with ${embedded}, no older than the system's "
                    "${system}")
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

# A dynamic PIE through CMake's own property, which links with -pie where the linker takes it.
add_library(final_value_link_form INTERFACE)
if(FINAL_VALUE_LINK_FORM STREQUAL "static")
    target_compile_options(final_value_link_form INTERFACE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    target_link_options(final_value_link_form INTERFACE -static-pie)
else()
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set_property(TARGET final_value_link_form PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
    if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
        message(WARNING "The linker takes no -pie: final-value is not position-independent.")
    endif()
endif()
