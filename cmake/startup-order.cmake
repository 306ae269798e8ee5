# Start-up layout. Start-up touches a few hundred functions and objects spread over the
# whole static executable, and every page it touches costs a page fault. lld can place them
# together, in the order listed in startup-order.txt (made by bench/make-startup-order).
# Included by compiler-options.cmake before its other flag checks, so that they test the
# linker that will be used. Without lld, or with a linker the user chose, the order is left
# out.

# The linker changes the shipped bytes, so configure says which one it uses and why.
if(CMAKE_EXE_LINKER_FLAGS MATCHES "-fuse-ld=([^ ]+)")
    set(linker "${CMAKE_MATCH_1} (CMAKE_EXE_LINKER_FLAGS chooses it)")
else()
    final_value_takes(FINAL_VALUE_HAVE_LLD LINK -fuse-ld=lld)
    if(FINAL_VALUE_HAVE_LLD)
        string(APPEND CMAKE_EXE_LINKER_FLAGS " -fuse-ld=lld")
        set(linker "lld (a test program links with -fuse-ld=lld)")
    else()
        set(linker "the compiler's default linker (no test program links with -fuse-ld=lld: "
            "lld is not installed, or not for this target)")
        string(CONCAT linker ${linker})
    endif()
endif()
message(STATUS "final-value: linking with ${linker}")

add_library(final_value_startup_order INTERFACE)

set(order_file ${CMAKE_CURRENT_LIST_DIR}/startup-order.txt)
if(EXISTS ${order_file})
    # A listed name that the executable lacks (another libc, another target) is skipped
    # without a warning: a stale order costs speed, never the build.
    set(order_options --no-warn-symbol-ordering --symbol-ordering-file=${order_file})
    list(JOIN order_options "," order_options)
    final_value_takes(FINAL_VALUE_HAVE_SYMBOL_ORDERING LINK "-Wl,${order_options}")
    if(FINAL_VALUE_HAVE_SYMBOL_ORDERING)
        target_link_options(final_value_startup_order INTERFACE "-Wl,${order_options}")
        set_property(TARGET final_value_startup_order APPEND PROPERTY
            INTERFACE_LINK_DEPENDS ${order_file})
    endif()
endif()

# GNU ld gives code pages of its own by default; lld needs asking, or the pages at the edges
# of the code would make read-only data executable.
final_value_use_if_taken(final_value_startup_order LINK -Wl,-z,separate-code)
