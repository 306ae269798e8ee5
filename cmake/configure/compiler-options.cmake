# Warnings, for the program and its tests alike, and hardening, each flag checked first.
# GCC ignores -Werror=format-security, with a warning, unless -Wformat is on.
add_library(final_value_warnings INTERFACE)
final_value_use_if_taken(final_value_warnings COMPILE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wformat=2
    -Wimplicit-fallthrough "-Wformat -Werror=format-security")
# GCC's own.
final_value_use_if_taken(final_value_warnings COMPILE -Wtrampolines -Wbidi-chars=any)

# Errors only where someone asked for them (CI), so a newer compiler's new warning never
# breaks a user's build.
option(FINAL_VALUE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
if(FINAL_VALUE_WARNINGS_AS_ERRORS)
    target_compile_options(final_value_warnings INTERFACE -Werror)
endif()

# Hardening as the OpenSSF Compiler Options Hardening Guide recommends it (BUILDING.md says
# which each toolchain takes); position independence is link-form.cmake's.
add_library(final_value_hardening INTERFACE)
final_value_use_if_taken(final_value_hardening COMPILE
    -fstack-protector-strong -fstack-clash-protection -fno-delete-null-pointer-checks
    -fno-strict-overflow -fno-strict-aliasing)
# x86 only, and newer compilers only.
final_value_use_if_taken(final_value_hardening COMPILE -fcf-protection=full
    -fstrict-flex-arrays=3)
# arm64 only. FINAL_VALUE_BRANCH_PROTECTION: whether its code is signed, for the ELF test.
final_value_use_if_taken(final_value_hardening COMPILE -mbranch-protection=standard
    TAKEN FINAL_VALUE_BRANCH_PROTECTION)
# Automatic variables read before they are written read zero. clang 14 takes the flag only
# with a second one that names its doubts, which GCC would take for -e, its entry point.
final_value_use_if_taken(final_value_hardening COMPILE -ftrivial-auto-var-init=zero
    TAKEN taken)
if(NOT taken AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    final_value_use_if_taken(final_value_hardening COMPILE
        "-ftrivial-auto-var-init=zero -enable-trivial-auto-var-init-zero-knowing-it-will-be-removed-from-clang"
        TAKEN taken)
endif()
# The standard library's own bounds checks, each only where its headers put it in force;
# the mode's name is tested as defined, as in #if an undefined name and mode both read 0.
final_value_use_if_in_force(final_value_hardening -D_GLIBCXX_ASSERTIONS
    "defined(__GLIBCXX__) && defined(_GLIBCXX_ASSERTIONS)")
final_value_use_if_in_force(final_value_hardening
    -D_LIBCPP_HARDENING_MODE=_LIBCPP_HARDENING_MODE_FAST
    "defined(_LIBCPP_VERSION) && defined(_LIBCPP_HARDENING_MODE_FAST) && _LIBCPP_HARDENING_MODE == _LIBCPP_HARDENING_MODE_FAST")
final_value_use_if_in_force(final_value_hardening -D_LIBCPP_DEBUG=0
    "defined(_LIBCPP_VERSION) && _LIBCPP_DEBUG_LEVEL >= 1")
# Fortification, undefined first in case the toolchain predefines a level. Level 3 needs
# glibc 2.34 with GCC 12 or clang 9; elsewhere the C library gives less, saying so only in a
# system header's warning, which the compiler hides: the test is that level 3 is in force.
# In CMAKE_REQUIRED_FLAGS, which keeps the flags' order (-U before -D).
block()
    string(APPEND CMAKE_REQUIRED_FLAGS " -O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3")
    check_cxx_source_compiles([[
#include <cstdio>
#if __USE_FORTIFY_LEVEL != 3
#error "_FORTIFY_SOURCE=3 is not in force"
#endif
int main() { return 0; }
]] FINAL_VALUE_FORTIFY_SOURCE_3)
endblock()
# It needs the optimiser: every configuration whose flags optimise gets it, a packager's
# None with -O2 in CMAKE_CXX_FLAGS too. The last -O given is the one in force.
if(multi_config)
    set(configs ${CMAKE_CONFIGURATION_TYPES})
else()
    set(configs ${CMAKE_BUILD_TYPE})
endif()
set(optimised "")
foreach(config IN LISTS configs)
    string(TOUPPER "${config}" upper)
    string(REGEX MATCHALL " -O[^ ]*" levels " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
    list(POP_BACK levels level)
    if(level AND NOT level STREQUAL " -O0")
        list(APPEND optimised ${config})
    endif()
endforeach()
if(FINAL_VALUE_FORTIFY_SOURCE_3 AND optimised)
    list(JOIN optimised "," optimised)
    target_compile_options(final_value_hardening INTERFACE
        $<$<CONFIG:${optimised}>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3>)
endif()
# The linker's part. separate-code is GNU ld's default on x86 only; lld writes an 8-byte
# build ID unless asked for the 20 bytes of SHA-1 that debuggers expect.
final_value_use_if_taken(final_value_hardening LINK
    -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack -Wl,-z,nodlopen -Wl,-z,separate-code
    -Wl,--as-needed -Wl,--no-copy-dt-needed-entries -Wl,--build-id=sha1)
