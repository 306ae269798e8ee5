# Warnings and hardening, in one place. Every flag is tried before it is used: one that a
# toolchain rejects, or takes with a warning and then ignores, is left out, so no target
# gets a flag that breaks its build or a property it does not have.

include(CheckCXXSourceCompiles)

# final_value_takes(RESULT COMPILE|LINK FLAG...) sets RESULT, cached, to whether a small
# program compiles (COMPILE) or links (LINK) with all of FLAG... and no warning. Linkers
# warn and go on where they ignore a flag (binutils 2.40 on arm64 ignores
# -z pack-relative-relocs); --fatal-warnings must come before the flag to catch that.
function(final_value_takes result kind)
    set(CMAKE_TRY_COMPILE_TARGET_TYPE EXECUTABLE)
    if(kind STREQUAL "COMPILE")
        list(JOIN ARGN " " flags)
        set(CMAKE_REQUIRED_FLAGS "-Werror ${flags}")
    elseif(kind STREQUAL "LINK")
        set(CMAKE_REQUIRED_LINK_OPTIONS -Werror -Wl,--fatal-warnings ${ARGN})
    else()
        message(FATAL_ERROR "final_value_takes: COMPILE or LINK, not '${kind}'")
    endif()
    check_cxx_source_compiles("int main() { return 0; }" ${result})
endfunction()

# final_value_use_if_taken(TARGET COMPILE|LINK FLAG...) adds each FLAG that the toolchain
# takes to the usage requirements of the interface library TARGET.
function(final_value_use_if_taken target kind)
    foreach(flag IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER "FINAL_VALUE_TAKES${flag}" taken)
        final_value_takes(${taken} ${kind} ${flag})
        if(${taken} AND kind STREQUAL "COMPILE")
            target_compile_options(${target} INTERFACE ${flag})
        elseif(${taken})
            target_link_options(${target} INTERFACE ${flag})
        endif()
    endforeach()
endfunction()

# The linker first: every check below links with the one chosen there.
include(${CMAKE_CURRENT_LIST_DIR}/startup-order.cmake)

# Warnings, for the program and its tests alike.
add_library(final_value_warnings INTERFACE)
final_value_use_if_taken(final_value_warnings COMPILE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)

# Errors only where someone asked for them (CI), so a newer compiler's new warning never
# breaks a user's build.
option(FINAL_VALUE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
if(FINAL_VALUE_WARNINGS_AS_ERRORS)
    target_compile_options(final_value_warnings INTERFACE -Werror)
endif()

# Hardening, for the shipped executable. -fcf-protection exists on x86 only; where it is
# taken it marks the code, but the executable gets no CET property unless every object
# linked in is marked too, and Debian's start files are not.
add_library(final_value_hardening INTERFACE)
final_value_use_if_taken(final_value_hardening COMPILE
    -fPIE -fstack-protector-strong -fcf-protection)
# Fortification needs the optimiser; undefine first in case the toolchain predefines a level.
# Level 3 needs glibc 2.34 with GCC 12 or clang 9; elsewhere the C library gives less or
# nothing, saying so only in a system header's warning, which the compiler hides. So the
# test is that the C library puts level 3 in force.
set(CMAKE_REQUIRED_FLAGS "-O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3")
check_cxx_source_compiles([[
#include <cstdio>
#if __USE_FORTIFY_LEVEL != 3
#error "_FORTIFY_SOURCE=3 is not in force"
#endif
int main() { return 0; }
]] FINAL_VALUE_FORTIFY_SOURCE_3)
unset(CMAKE_REQUIRED_FLAGS)
if(FINAL_VALUE_FORTIFY_SOURCE_3)
    target_compile_options(final_value_hardening INTERFACE
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3>)
endif()
final_value_use_if_taken(final_value_hardening LINK
    -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
# The 20-byte SHA-1 build ID that debuggers and crash tools expect, with either linker: lld
# writes an 8-byte hash unless asked.
final_value_use_if_taken(final_value_hardening LINK -Wl,--build-id=sha1)

# Start-up is most of this program's run time. Dropping unreferenced sections and packing
# the relative relocations leaves fewer pages to map and fewer relocations to apply.
final_value_use_if_taken(final_value_hardening LINK
    -Wl,--gc-sections -Wl,-z,pack-relative-relocs)

# The link form. A static PIE has no dynamic loader and no shared libstdc++ to map and
# relocate, but needs the C library's rcrt1.o, which Debian's glibc has only on x86-64,
# arm64 and i386, and static C and C++ libraries, which some systems leave out.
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
    # Not cached: once the missing libraries are installed, configuring again is enough.
    set(CMAKE_TRY_COMPILE_TARGET_TYPE EXECUTABLE)
    try_compile(static_pie_links
        SOURCE_FROM_CONTENT static_pie.cpp "#include <iostream>\nint main() { std::cout << 1; }\n"
        COMPILE_DEFINITIONS -fPIE
        LINK_OPTIONS -Werror -Wl,--fatal-warnings -static-pie
        NO_CACHE
        OUTPUT_VARIABLE static_pie_log)
    unset(CMAKE_TRY_COMPILE_TARGET_TYPE)
    if(static_pie_links)
        set(FINAL_VALUE_LINK_FORM static)
        set(link_form_reason "FINAL_VALUE_STATIC is ${static_choice} and a test program links as one")
    else()
        set(FINAL_VALUE_LINK_FORM dynamic)
        string(REGEX MATCHALL "(cannot|unable to) find [^:\r\n]+|warning: [^\r\n]+" missing
            "${static_pie_log}")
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
                "On Debian they are in libc6-dev and libstdc++-12-dev (for a cross build, "
                "their -cross packages), but Debian's glibc has rcrt1.o on x86-64, arm64 and "
                "i386 only; on Fedora they are in glibc-static and libstdc++-static.\n"
                "For a dynamic PIE, configure with -DFINAL_VALUE_STATIC=AUTO or OFF.")
        endif()
    endif()
endif()
message(STATUS "final-value: linking a ${FINAL_VALUE_LINK_FORM} PIE (${link_form_reason})")

if(FINAL_VALUE_LINK_FORM STREQUAL "static")
    target_link_options(final_value_hardening INTERFACE -static-pie)
    # lld before 15 packs relative relocations only under its own spelling, which leaves out
    # the version dependency that glibc's dynamic loader demands; a static PIE relocates
    # itself and needs none.
    final_value_use_if_taken(final_value_hardening LINK -Wl,--pack-dyn-relocs=relr)
else()
    final_value_use_if_taken(final_value_hardening LINK -pie)
endif()
# FINAL_VALUE_RELATIVE_RELOCS, packed or plain, is what the ELF test expects.
if(FINAL_VALUE_TAKES_Wl__z_pack_relative_relocs OR
   (FINAL_VALUE_LINK_FORM STREQUAL "static" AND FINAL_VALUE_TAKES_Wl___pack_dyn_relocs_relr))
    set(FINAL_VALUE_RELATIVE_RELOCS packed)
else()
    set(FINAL_VALUE_RELATIVE_RELOCS plain)
endif()
