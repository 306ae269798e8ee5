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

# final_value_use_if_taken(TARGET COMPILE|LINK FLAG... [TAKEN VARIABLE]) adds each FLAG
# that the toolchain takes to the usage requirements of the interface library TARGET, and
# sets VARIABLE, if named, to the list of those taken. A FLAG with spaces is a group of
# flags that only work together: they are tried, and used, together.
function(final_value_use_if_taken target kind)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" TAKEN "")
    set(taken_flags "")
    foreach(flag IN LISTS arg_UNPARSED_ARGUMENTS)
        separate_arguments(group UNIX_COMMAND "${flag}")
        string(MAKE_C_IDENTIFIER "FINAL_VALUE_TAKES${flag}" taken)
        final_value_takes(${taken} ${kind} ${group})
        if(${taken})
            list(APPEND taken_flags "${flag}")
            if(kind STREQUAL "COMPILE")
                target_compile_options(${target} INTERFACE ${group})
            else()
                target_link_options(${target} INTERFACE ${group})
            endif()
        endif()
    endforeach()
    if(arg_TAKEN)
        set(${arg_TAKEN} "${taken_flags}" PARENT_SCOPE)
    endif()
endfunction()

# The linker first: every check below links with the one chosen there.
include(${CMAKE_CURRENT_LIST_DIR}/startup-order.cmake)

# Warnings, for the program and its tests alike.
add_library(final_value_warnings INTERFACE)
# GCC ignores -Werror=format-security, with a warning, unless -Wformat is on.
final_value_use_if_taken(final_value_warnings COMPILE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wformat=2
    -Wimplicit-fallthrough "-Wformat -Werror=format-security" -Wtrampolines
    -Wbidi-chars=any)

# Errors only where someone asked for them (CI), so a newer compiler's new warning never
# breaks a user's build.
option(FINAL_VALUE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
if(FINAL_VALUE_WARNINGS_AS_ERRORS)
    target_compile_options(final_value_warnings INTERFACE -Werror)
endif()

# Hardening, for the shipped executable, as the OpenSSF Compiler Options Hardening Guide
# recommends it (README.md, Hardening, says which each toolchain takes). -fcf-protection
# exists on x86 only, -mbranch-protection on arm64 only; where taken they mark this
# program's code, but the executable gets no CET or BTI property unless every object linked
# in is marked too, and Debian's start files are not.
add_library(final_value_hardening INTERFACE)
final_value_use_if_taken(final_value_hardening COMPILE
    -fPIE -fstack-protector-strong -fstack-clash-protection -fcf-protection=full
    -mbranch-protection=standard -fstrict-flex-arrays=3 -fno-delete-null-pointer-checks
    -fno-strict-overflow -fno-strict-aliasing
    TAKEN FINAL_VALUE_HARDENING_TAKEN)
# Automatic variables read before they are written read zero. clang 14 takes the flag only
# with a second one that names its doubts, which GCC would take for -e, its entry point.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    final_value_use_if_taken(final_value_hardening COMPILE
        "-ftrivial-auto-var-init=zero -enable-trivial-auto-var-init-zero-knowing-it-will-be-removed-from-clang")
endif()
final_value_use_if_taken(final_value_hardening COMPILE -ftrivial-auto-var-init=zero)
# The standard library's own bounds checks: libstdc++'s assertions, or libc++ 14's basic
# assertions. Every compiler takes a -D, so the test is that the library puts it in force.
function(final_value_use_if_in_force target define condition)
    string(MAKE_C_IDENTIFIER "FINAL_VALUE_IN_FORCE${define}" in_force)
    set(CMAKE_REQUIRED_FLAGS "${define}")
    check_cxx_source_compiles("#include <vector>
#if !(${condition})
#error \"${define} is not in force\"
#endif
int main() { return 0; }" ${in_force})
    if(${in_force})
        target_compile_options(${target} INTERFACE ${define})
    endif()
endfunction()
final_value_use_if_in_force(final_value_hardening -D_GLIBCXX_ASSERTIONS
    "defined(__GLIBCXX__) && defined(_GLIBCXX_ASSERTIONS)")
final_value_use_if_in_force(final_value_hardening -D_LIBCPP_DEBUG=0
    "defined(_LIBCPP_VERSION) && _LIBCPP_DEBUG_LEVEL >= 1")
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
    -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack -Wl,-z,nodlopen -Wl,--as-needed
    -Wl,--no-copy-dt-needed-entries)
# The 20-byte SHA-1 build ID that debuggers and crash tools expect, with either linker: lld
# writes an 8-byte hash unless asked.
final_value_use_if_taken(final_value_hardening LINK -Wl,--build-id=sha1)

# Start-up is most of this program's run time. Dropping unreferenced sections and packing
# the relative relocations leaves fewer pages to map and fewer relocations to apply.
final_value_use_if_taken(final_value_hardening LINK
    -Wl,--gc-sections -Wl,-z,pack-relative-relocs)

include(${CMAKE_CURRENT_LIST_DIR}/link-form.cmake)
