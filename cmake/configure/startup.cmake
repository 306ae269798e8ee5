# Start-up is most of this program's run time: dropping unreferenced sections and packing
# the relative relocations leave fewer pages to map and fewer relocations to apply.

add_library(final_value_startup INTERFACE)
final_value_use_if_taken(final_value_startup LINK -Wl,--gc-sections)
final_value_use_if_taken(final_value_startup LINK -Wl,-z,pack-relative-relocs
    TAKEN packing)
if(FINAL_VALUE_LINK_FORM STREQUAL "static" AND NOT packing)
    # lld before 15 packs relative relocations only under its own spelling, which leaves out
    # the version dependency that glibc's dynamic loader demands; a static PIE relocates
    # itself and needs none.
    final_value_use_if_taken(final_value_startup LINK -Wl,--pack-dyn-relocs=relr
        TAKEN packing)
endif()
# What the ELF test expects.
if(packing)
    set(FINAL_VALUE_RELATIVE_RELOCS packed)
else()
    set(FINAL_VALUE_RELATIVE_RELOCS plain)
endif()
