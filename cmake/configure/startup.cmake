# Start-up options, in final_value_startup. Start-up is most of this program's run time.
# Dropping unreferenced sections and packing the relative relocations leaves fewer pages to
# map and fewer relocations to apply. Start-up also touches a few hundred functions and
# objects spread over the whole static executable, and every page it touches costs a page
# fault: lld can place them together, in the order listed in startup-order.txt (made by
# bench/make-startup-order). Without lld the order is left out.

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
# FINAL_VALUE_RELATIVE_RELOCS, packed or plain, is what the ELF test expects.
if(packing)
    set(FINAL_VALUE_RELATIVE_RELOCS packed)
else()
    set(FINAL_VALUE_RELATIVE_RELOCS plain)
endif()

# A listed name that the executable lacks (another libc, another target) is skipped
# without a warning: a stale order costs speed, never the build. The list is copied into
# the build folder, where the link runs, and named relative to it: the compiler driver
# splits -Wl, at every comma, and the source folder's path may hold one.
set(order_options -Wl,--no-warn-symbol-ordering,--symbol-ordering-file)
final_value_takes(FINAL_VALUE_TAKES_SYMBOL_ORDERING LINK ${order_options}=/dev/null)
if(FINAL_VALUE_TAKES_SYMBOL_ORDERING)
    set(order_name startup-order.txt)
    set(order_file "${PROJECT_BINARY_DIR}/${order_name}")
    configure_file("${PROJECT_SOURCE_DIR}/bench/${order_name}" "${order_file}" COPYONLY)
    target_link_options(final_value_startup INTERFACE ${order_options}=${order_name})
    set_property(TARGET final_value_startup APPEND PROPERTY INTERFACE_LINK_DEPENDS "${order_file}")
endif()
# GNU ld gives code pages of their own by default on x86; lld needs asking, or the pages at
# the edges of the code would make read-only data executable.
final_value_use_if_taken(final_value_startup LINK -Wl,-z,separate-code)
