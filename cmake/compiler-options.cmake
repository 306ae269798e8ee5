# Warnings and hardening, in one place.

# Warnings, for the program and its tests alike.
add_library(final_value_warnings INTERFACE)
target_compile_options(final_value_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)

# Errors only where someone asked for them (CI), so a newer compiler's new warning never
# breaks a user's build.
option(FINAL_VALUE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
if(FINAL_VALUE_WARNINGS_AS_ERRORS)
    target_compile_options(final_value_warnings INTERFACE -Werror)
endif()

# Hardening, for the shipped executable.
option(FINAL_VALUE_STATIC
    "Link the executable statically (static PIE); OFF gives a regular dynamic PIE" ON)

add_library(final_value_hardening INTERFACE)
target_compile_options(final_value_hardening INTERFACE
    -fPIE -fstack-protector-strong -fcf-protection)
# Fortification needs the optimiser; undefine first in case the toolchain predefines a level.
target_compile_options(final_value_hardening INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3>)
target_link_options(final_value_hardening INTERFACE
    -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)

# Start-up is most of this program's run time. Dropping unreferenced sections and packing
# the relative relocations leaves fewer pages to map and fewer relocations to apply.
target_link_options(final_value_hardening INTERFACE -Wl,--gc-sections)
include(CheckLinkerFlag)
check_linker_flag(CXX -Wl,-z,pack-relative-relocs FINAL_VALUE_HAVE_PACK_RELATIVE_RELOCS)
if(FINAL_VALUE_HAVE_PACK_RELATIVE_RELOCS)
    target_link_options(final_value_hardening INTERFACE -Wl,-z,pack-relative-relocs)
endif()
if(FINAL_VALUE_STATIC)
    # No dynamic loader and no shared libstdc++ to map and relocate.
    target_link_options(final_value_hardening INTERFACE -static-pie)
else()
    target_link_options(final_value_hardening INTERFACE -pie)
endif()
