# The checks that every flag goes through before it is used: one that a toolchain rejects,
# or takes with a warning and then ignores, is left out, so no target gets a flag that
# breaks its build or a property it does not have. A check links with the linker that
# CMAKE_EXE_LINKER_FLAGS names, so cmake/configure/linker.cmake, which chooses it, comes first.

# final_value_finding(NAME): the cached variable NAME holds what configure found out about
# the toolchain. The tests' builds of their own start from these findings, as a configure
# again of this build would.
function(final_value_finding name)
    set_property(GLOBAL APPEND PROPERTY FINAL_VALUE_FINDINGS ${name})
endfunction()

# final_value_takes(RESULT COMPILE|LINK FLAG... [SOURCE CODE [SECOND_SOURCE CODE2]]
#                   [LOG VARIABLE] [NO_CACHE])
# sets RESULT to whether a small program (CODE, and CODE2 as a second source file, if
# given) compiles (COMPILE) or links (LINK) with all of FLAG... and no warning, and
# VARIABLE, if named, to the compiler's
# output. RESULT is cached unless NO_CACHE is given. Linkers warn and go on where they
# ignore a flag (binutils 2.40 on arm64 ignores -z pack-relative-relocs); --fatal-warnings
# must come before the flag to catch that.
function(final_value_takes result kind)
    cmake_parse_arguments(PARSE_ARGV 2 arg NO_CACHE "SOURCE;SECOND_SOURCE;LOG" "")
    if(NOT arg_NO_CACHE)
        final_value_finding(${result})
    endif()
    if(NOT arg_NO_CACHE AND DEFINED CACHE{${result}} AND NOT arg_LOG)
        return()
    endif()
    if(NOT arg_SOURCE)
        set(arg_SOURCE "int main() { return 0; }\n")
    endif()
    list(JOIN arg_UNPARSED_ARGUMENTS " " flags)
    # Compile flags in this scope's copy of CMAKE_CXX_FLAGS, which keeps their order
    # (-U before -D); try_compile's own list would put each -D first.
    if(kind STREQUAL "COMPILE")
        string(APPEND CMAKE_CXX_FLAGS " -Werror ${flags}")
        set(link_flags "")
    elseif(kind STREQUAL "LINK")
        set(link_flags -Werror -Wl,--fatal-warnings ${arg_UNPARSED_ARGUMENTS})
    else()
        message(FATAL_ERROR "final_value_takes: COMPILE or LINK, not '${kind}'")
    endif()
    message(CHECK_START "Checking whether the toolchain takes ${flags}")
    set(CMAKE_TRY_COMPILE_TARGET_TYPE EXECUTABLE)
    set(second "")
    if(DEFINED arg_SECOND_SOURCE)
        set(second SOURCE_FROM_VAR second.cpp arg_SECOND_SOURCE)
    endif()
    try_compile(taken SOURCE_FROM_CONTENT probe.cpp "${arg_SOURCE}" ${second}
        LINK_OPTIONS ${link_flags}
        OUTPUT_VARIABLE log
        NO_CACHE)
    if(taken)
        message(CHECK_PASS "yes")
    else()
        message(CHECK_FAIL "no")
    endif()
    if(arg_NO_CACHE)
        set(${result} ${taken} PARENT_SCOPE)
    else()
        set(${result} ${taken} CACHE INTERNAL "The toolchain takes ${flags}")
    endif()
    if(arg_LOG)
        set(${arg_LOG} "${log}" PARENT_SCOPE)
    endif()
endfunction()

# final_value_use_if_taken(TARGET COMPILE|LINK FLAG... [TAKEN VARIABLE]) adds each FLAG
# that the toolchain takes to the usage requirements of the interface library TARGET, and
# sets VARIABLE, if named, to the list of those taken. A FLAG with spaces is a group of
# flags that only work together: they are tried, and used, together. All the FLAGs are
# tried at once first, so a list that the toolchain takes whole costs one check; only
# where it does not is each tried alone.
function(final_value_use_if_taken target kind)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" TAKEN "")
    set(all "")
    foreach(flag IN LISTS arg_UNPARSED_ARGUMENTS)
        separate_arguments(group UNIX_COMMAND "${flag}")
        list(APPEND all ${group})
    endforeach()
    list(LENGTH arg_UNPARSED_ARGUMENTS count)
    set(taken_flags "")
    if(count GREATER 1)
        string(MD5 id "${kind}${all}")
        final_value_takes(FINAL_VALUE_TAKES_ALL_${id} ${kind} ${all})
        if(FINAL_VALUE_TAKES_ALL_${id})
            set(taken_flags "${arg_UNPARSED_ARGUMENTS}")
        endif()
    endif()
    if(NOT taken_flags)
        foreach(flag IN LISTS arg_UNPARSED_ARGUMENTS)
            separate_arguments(group UNIX_COMMAND "${flag}")
            string(MAKE_C_IDENTIFIER "FINAL_VALUE_TAKES${flag}" taken)
            final_value_takes(${taken} ${kind} ${group})
            if(${taken})
                list(APPEND taken_flags "${flag}")
            endif()
        endforeach()
    endif()
    foreach(flag IN LISTS taken_flags)
        separate_arguments(group UNIX_COMMAND "${flag}")
        if(kind STREQUAL "COMPILE")
            target_compile_options(${target} INTERFACE ${group})
        else()
            target_link_options(${target} INTERFACE ${group})
        endif()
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
    final_value_takes(${in_force} COMPILE ${define} SOURCE "#include <vector>
#if !(${condition})
#error \"${define} is not in force\"
#endif
int main() { return 0; }
")
    if(${in_force})
        target_compile_options(${target} INTERFACE ${define})
    endif()
endfunction()
