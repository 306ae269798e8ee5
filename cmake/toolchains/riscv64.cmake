# Debian riscv64: 64-bit RISC-V, under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(debian_cross_triplet riscv64-linux-gnu)
set(debian_cross_emulator qemu-riscv64)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
