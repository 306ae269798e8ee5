# Debian mipsel: 32-bit little-endian MIPS, under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR mips)
set(debian_cross_triplet mipsel-linux-gnu)
set(debian_cross_emulator qemu-mipsel)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
