# The cross builds' toolchain: Debian's cross compiler (package g++-<triplet>) for the Debian
# architecture that FINAL_VALUE_DEBIAN_ARCH names, the target's libraries under
# /usr/<triplet>, and qemu-user, where needed, to run what is built. dpkg-architecture
# (package dpkg-dev) gives the rest from the name.
set(FINAL_VALUE_DEBIAN_ARCH "" CACHE STRING "The Debian architecture to build for: arm64, armhf...")
if(NOT FINAL_VALUE_DEBIAN_ARCH)
    message(FATAL_ERROR "debian-cross.cmake needs the Debian architecture to build for: "
        "-DFINAL_VALUE_DEBIAN_ARCH=arm64, for instance")
endif()
# try_compile's projects read this file again, and need the name too; once in the list,
# though configure reads the file twice.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FINAL_VALUE_DEBIAN_ARCH)
list(REMOVE_DUPLICATES CMAKE_TRY_COMPILE_PLATFORM_VARIABLES)

execute_process(COMMAND dpkg-architecture --host-arch "${FINAL_VALUE_DEBIAN_ARCH}"
        --query DEB_HOST_GNU_TYPE
    OUTPUT_VARIABLE triplet OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE said ERROR_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-architecture (package dpkg-dev) gives no GNU triplet for the "
        "Debian architecture '${FINAL_VALUE_DEBIAN_ARCH}': ${said} (${status})")
endif()
execute_process(COMMAND dpkg-architecture --host-arch "${FINAL_VALUE_DEBIAN_ARCH}"
        --query DEB_HOST_GNU_CPU
    OUTPUT_VARIABLE cpu OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(CMAKE_SYSTEM_NAME Linux)
# The GNU name of the CPU, which nothing here reads.
set(CMAKE_SYSTEM_PROCESSOR "${cpu}")

set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No emulator for i386: an x86-64 kernel runs i386 programs itself (qemu-i386 7.2 hangs in
# fork). Dynamically linked test programs need the i386 loader and libstdc++ on the machine
# (packages libc6-i386 and lib32stdc++6).
if(NOT FINAL_VALUE_DEBIAN_ARCH STREQUAL "i386")
    # qemu calls little-endian POWER by a name of its own.
    string(REPLACE powerpc64le ppc64le qemu_cpu "${cpu}")
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu_cpu} -L /usr/${triplet})
endif()
