# The linker, in FINAL_VALUE_LINKER: AUTO takes lld where a test program links with it, for
# the start-up order of cmake/configure/startup.cmake, else the compiler's default; DEFAULT is the
# compiler's default; any other value is a name for -fuse-ld= (lld, bfd, gold), which must
# link. A linker that the builder chose in CMAKE_EXE_LINKER_FLAGS is kept. It goes into
# CMAKE_EXE_LINKER_FLAGS, so every flag check after this one links with it. The linker
# changes the shipped bytes, so configure says which one it uses and why.

set(FINAL_VALUE_LINKER AUTO CACHE STRING
    "The linker: AUTO (lld where it links, else the compiler's default), DEFAULT, or a name for -fuse-ld=")
if(CMAKE_EXE_LINKER_FLAGS MATCHES "-fuse-ld=([^ ]+)")
    set(linker "${CMAKE_MATCH_1} (CMAKE_EXE_LINKER_FLAGS chooses it)")
elseif(FINAL_VALUE_LINKER STREQUAL "DEFAULT")
    set(linker "the compiler's default linker (FINAL_VALUE_LINKER is DEFAULT)")
elseif(FINAL_VALUE_LINKER STREQUAL "AUTO")
    # A C++ program of two files, each with its copy of a function that has exception
    # tables: lld refuses the copy it discards where the compiler left that copy's table
    # outside its group (GCC 14 for riscv64, in GoogleTest's objects), where GNU ld takes it.
    final_value_takes(FINAL_VALUE_HAVE_LLD LINK -fuse-ld=lld
        SOURCE [[
#include <string>
#include <vector>
// Every member out of line, in the groups that the other file's copies are in too.
template class std::vector<std::string>;
std::string twice(const char* s);
void add(std::vector<std::string>& v, const std::string& s);
int main(int, char** argv)
{
    std::vector<std::string> v;
    add(v, twice(argv[0]));
    return static_cast<int>(v.size());
}
]]
        SECOND_SOURCE [[
#include <string>
#include <vector>
// A function of its own with exception tables first, then a copy of push_back, taken by
// its address so that it is not inlined.
std::string twice(const char* s)
{
    std::string a(s);
    std::string b(s);
    return a + b;
}
void add(std::vector<std::string>& v, const std::string& s)
{
    auto push = static_cast<void (std::vector<std::string>::*)(const std::string&)>(
        &std::vector<std::string>::push_back);
    (v.*push)(s);
}
]])
    if(FINAL_VALUE_HAVE_LLD)
        string(APPEND CMAKE_EXE_LINKER_FLAGS " -fuse-ld=lld")
        set(linker "lld (FINAL_VALUE_LINKER is AUTO and a test program links with -fuse-ld=lld)")
    else()
        string(CONCAT linker "the compiler's default linker (FINAL_VALUE_LINKER is AUTO and no "
            "test program links with -fuse-ld=lld: lld is not installed, not for this target, "
            "or refuses what this compiler makes)")
    endif()
else()
    string(MAKE_C_IDENTIFIER "FINAL_VALUE_HAVE_${FINAL_VALUE_LINKER}" have)
    final_value_takes(${have} LINK -fuse-ld=${FINAL_VALUE_LINKER})
    if(NOT ${have})
        message(FATAL_ERROR "FINAL_VALUE_LINKER is ${FINAL_VALUE_LINKER}, but no test program "
            "links with -fuse-ld=${FINAL_VALUE_LINKER}: install that linker, or choose AUTO "
            "or DEFAULT")
    endif()
    string(APPEND CMAKE_EXE_LINKER_FLAGS " -fuse-ld=${FINAL_VALUE_LINKER}")
    set(linker "${FINAL_VALUE_LINKER} (FINAL_VALUE_LINKER chooses it)")
endif()
message(STATUS "final-value: linking with ${linker}")
