# The cross builds' toolchain: Debian's cross compiler (g++-<triplet>) for the Debian
# architecture FINAL_VALUE_DEBIAN_ARCH names, its libraries under /usr/<triplet>, and qemu-user,
# where needed, to run what is built; dpkg-architecture (dpkg-dev) gives the rest.
set(FINAL_VALUE_DEBIAN_ARCH "" CACHE STRING "The Debian architecture to build for: arm64, armhf...")
if(NOT FINAL_VALUE_DEBIAN_ARCH)
    message(FATAL_ERROR "debian-cross.cmake needs the Debian architecture to build for: "
        "-DFINAL_VALUE_DEBIAN_ARCH=arm64, for instance")
endif()
# Configure reads this file twice, and each try_compile project once more: dpkg-architecture
# is asked once, and its answers are handed on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
    FINAL_VALUE_DEBIAN_ARCH FINAL_VALUE_DEBIAN_TRIPLET)
list(REMOVE_DUPLICATES CMAKE_TRY_COMPILE_PLATFORM_VARIABLES)
if(NOT FINAL_VALUE_DEBIAN_TRIPLET)
    # Its warning that CC is not the cross compiler is beside the point.
    execute_process(COMMAND dpkg-architecture --host-arch "${FINAL_VALUE_DEBIAN_ARCH}"
            --query DEB_HOST_GNU_TYPE
        OUTPUT_VARIABLE FINAL_VALUE_DEBIAN_TRIPLET OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_VARIABLE said ERROR_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-architecture (package dpkg-dev) gives no GNU triplet for the "
            "Debian architecture '${FINAL_VALUE_DEBIAN_ARCH}': ${said} (${status})")
    endif()
endif()

set(CMAKE_SYSTEM_NAME Linux)
# The triplet's first part, the GNU name of the CPU; nothing here reads it.
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${FINAL_VALUE_DEBIAN_TRIPLET}")

set(CMAKE_C_COMPILER ${FINAL_VALUE_DEBIAN_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${FINAL_VALUE_DEBIAN_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${FINAL_VALUE_DEBIAN_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No emulator for i386: an x86-64 kernel runs i386 programs itself (qemu-i386 7.2 hangs in
# fork); dynamically linked test programs need libc6-i386 and lib32stdc++6 on the machine.
if(NOT FINAL_VALUE_DEBIAN_ARCH STREQUAL "i386")
    # qemu calls little-endian POWER by a name of its own.
    string(REPLACE powerpc64le ppc64le qemu_cpu "${CMAKE_SYSTEM_PROCESSOR}")
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu_cpu} -L /usr/${FINAL_VALUE_DEBIAN_TRIPLET})
endif()
