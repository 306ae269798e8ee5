# The linker: lld where a test program links with it, for the start-up order of
# cmake/startup.cmake; else the compiler's default. A linker that the builder chose in
# CMAKE_EXE_LINKER_FLAGS is kept. It goes into CMAKE_EXE_LINKER_FLAGS, so every flag check
# after this one links with it. The linker changes the shipped bytes, so configure says
# which one it uses and why.

if(CMAKE_EXE_LINKER_FLAGS MATCHES "-fuse-ld=([^ ]+)")
    set(linker "${CMAKE_MATCH_1} (CMAKE_EXE_LINKER_FLAGS chooses it)")
else()
    final_value_takes(FINAL_VALUE_HAVE_LLD LINK -fuse-ld=lld)
    if(FINAL_VALUE_HAVE_LLD)
        string(APPEND CMAKE_EXE_LINKER_FLAGS " -fuse-ld=lld")
        set(linker "lld (a test program links with -fuse-ld=lld)")
    else()
        string(CONCAT linker "the compiler's default linker (no test program links with "
            "-fuse-ld=lld: lld is not installed, or not for this target)")
    endif()
endif()
message(STATUS "final-value: linking with ${linker}")
