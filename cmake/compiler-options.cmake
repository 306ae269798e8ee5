# Warning flags shared by the program and its tests, in one place.
add_library(final_value_options INTERFACE)

target_compile_options(final_value_options INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)

# Errors only where someone asked for them (CI), so a newer compiler's new warning never
# breaks a user's build.
option(FINAL_VALUE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
if(FINAL_VALUE_WARNINGS_AS_ERRORS)
    target_compile_options(final_value_options INTERFACE -Werror)
endif()
