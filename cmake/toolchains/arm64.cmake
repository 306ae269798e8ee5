# Debian arm64: 64-bit ARM, under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(debian_cross_triplet aarch64-linux-gnu)
set(debian_cross_emulator qemu-aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
