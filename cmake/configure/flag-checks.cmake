# A flag that the toolchain rejects, or takes with a warning and then ignores, is left out:
# the checks run with -Werror and, where the linker takes it, --fatal-warnings, as linkers
# warn and go on where they ignore a flag (binutils 2.40 on arm64 ignores -z
# pack-relative-relocs). Each result is cached as FINAL_VALUE_TAKES_<flag>.
include(CheckCompilerFlag)
include(CheckLinkerFlag)
include(CheckCXXSourceCompiles)

set(CMAKE_REQUIRED_FLAGS -Werror)
set(final_value_link_check -Werror)
check_linker_flag(CXX "-Werror;-Wl,--fatal-warnings" FINAL_VALUE_TAKES_FATAL_WARNINGS)
if(FINAL_VALUE_TAKES_FATAL_WARNINGS)
    list(APPEND final_value_link_check -Wl,--fatal-warnings)
endif()

# final_value_use_if_taken(TARGET COMPILE|LINK FLAG... [TAKEN VARIABLE]) adds each FLAG
# that the toolchain takes to the interface library TARGET, and sets VARIABLE to the list
# of those taken. A FLAG with spaces is a group of flags tried and used together.
function(final_value_use_if_taken target kind)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" TAKEN "")
    set(taken_flags "")
    foreach(flag IN LISTS arg_UNPARSED_ARGUMENTS)
        separate_arguments(group UNIX_COMMAND "${flag}")
        string(MAKE_C_IDENTIFIER "FINAL_VALUE_TAKES${flag}" taken)
        if(kind STREQUAL "COMPILE")
            check_compiler_flag(CXX "${flag}" ${taken})
        else()
            check_linker_flag(CXX "${final_value_link_check};${group}" ${taken})
        endif()
        if(NOT ${taken})
            continue()
        elseif(kind STREQUAL "COMPILE")
            target_compile_options(${target} INTERFACE ${group})
        else()
            target_link_options(${target} INTERFACE ${group})
        endif()
        list(APPEND taken_flags "${flag}")
    endforeach()
    if(arg_TAKEN)
        set(${arg_TAKEN} "${taken_flags}" PARENT_SCOPE)
    endif()
endfunction()

# final_value_use_if_in_force(TARGET DEFINE CONDITION) adds DEFINE to TARGET's compile
# options where, with it, the preprocessor CONDITION holds after <vector> is included:
# every compiler takes a -D, so the test is that the library puts it in force.
function(final_value_use_if_in_force target define condition)
    string(MAKE_C_IDENTIFIER "FINAL_VALUE_IN_FORCE${define}" in_force)
    set(CMAKE_REQUIRED_DEFINITIONS ${define})
    check_cxx_source_compiles("#include <vector>
#if !(${condition})
#error \"${define} is not in force\"
#endif
int main() { return 0; }
" ${in_force})
    if(${in_force})
        target_compile_options(${target} INTERFACE ${define})
    endif()
endfunction()
