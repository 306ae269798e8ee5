# Debian armel: 32-bit ARMv5TE with soft float, under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(debian_cross_triplet arm-linux-gnueabi)
set(debian_cross_emulator qemu-arm)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
