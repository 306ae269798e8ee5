# Debian armhf: 32-bit ARMv7 with hard float, under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(debian_cross_triplet arm-linux-gnueabihf)
set(debian_cross_emulator qemu-arm)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
