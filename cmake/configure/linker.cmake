# The linker: the compiler's default, a -fuse-ld= of the builder's own in
# CMAKE_EXE_LINKER_FLAGS, or FINAL_VALUE_LINKER's, added there so that every later check
# links with it. It changes the shipped bytes, so configure says which it is.
include(CheckLinkerFlag)

set(FINAL_VALUE_LINKER DEFAULT CACHE STRING
    "The linker: DEFAULT (the compiler's default), or a name for -fuse-ld=")
if(CMAKE_EXE_LINKER_FLAGS MATCHES "-fuse-ld=([^ ]+)")
    set(linker_reason "CMAKE_EXE_LINKER_FLAGS chooses it")
elseif(FINAL_VALUE_LINKER STREQUAL "DEFAULT")
    set(linker_reason "the compiler's default: FINAL_VALUE_LINKER is DEFAULT")
else()
    string(MAKE_C_IDENTIFIER "FINAL_VALUE_TAKES_fuse_ld_${FINAL_VALUE_LINKER}" takes)
    check_linker_flag(CXX -fuse-ld=${FINAL_VALUE_LINKER} ${takes})
    if(NOT ${takes})
        message(FATAL_ERROR "FINAL_VALUE_LINKER is ${FINAL_VALUE_LINKER}, but no test program "
            "links with -fuse-ld=${FINAL_VALUE_LINKER}: install that linker, or choose DEFAULT")
    endif()
    string(APPEND CMAKE_EXE_LINKER_FLAGS " -fuse-ld=${FINAL_VALUE_LINKER}")
    set(linker_reason "FINAL_VALUE_LINKER chooses it")
endif()
separate_arguments(linker_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${CMAKE_CXX_COMPILER_ARG1} ${linker_flags}
        -Wl,--version
    OUTPUT_VARIABLE linker ERROR_QUIET)
string(REGEX MATCH "^[^\n]+" linker "${linker}")
if(linker STREQUAL "")
    set(linker "a linker that does not say which it is")
endif()
message(STATUS "final-value: linking with ${linker} (${linker_reason})")
