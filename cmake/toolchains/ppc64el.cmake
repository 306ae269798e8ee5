# Debian ppc64el: 64-bit little-endian POWER, under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(debian_cross_triplet powerpc64le-linux-gnu)
set(debian_cross_emulator qemu-ppc64le)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
