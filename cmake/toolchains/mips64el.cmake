# Debian mips64el: 64-bit little-endian MIPS (n64 ABI), under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(debian_cross_triplet mips64el-linux-gnuabi64)
set(debian_cross_emulator qemu-mips64el)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
