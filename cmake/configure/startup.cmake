# Start-up is most of this program's run time: fewer pages to map, fewer relocations to
# apply. Only a static PIE packs its relative relocations: a dynamic one would need
# GLIBC_ABI_DT_RELR, which Debian 12's dpkg-shlibdeps leaves out of Depends.

add_library(final_value_startup INTERFACE)
final_value_use_if_taken(final_value_startup LINK -Wl,--gc-sections)
set(packing OFF)
if(FINAL_VALUE_LINK_FORM STREQUAL "static")
    final_value_use_if_taken(final_value_startup LINK -Wl,-z,pack-relative-relocs
        TAKEN packing)
    if(NOT packing)
        # lld before 15 packs relative relocations only under its own spelling.
        final_value_use_if_taken(final_value_startup LINK -Wl,--pack-dyn-relocs=relr
            TAKEN packing)
    endif()
endif()
# What the ELF test expects.
if(packing)
    set(FINAL_VALUE_RELATIVE_RELOCS packed)
else()
    set(FINAL_VALUE_RELATIVE_RELOCS plain)
endif()
