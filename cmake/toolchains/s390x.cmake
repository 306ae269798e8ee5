# Debian s390x: 64-bit IBM Z (big-endian), under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(debian_cross_triplet s390x-linux-gnu)
set(debian_cross_emulator qemu-s390x)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
