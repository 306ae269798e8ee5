# Debian i386. No emulator: an x86-64 kernel runs i386 programs itself (qemu-i386 7.2 hangs
# in fork). Dynamically linked test programs need the i386 loader and libstdc++ on the
# machine (packages libc6-i386 and lib32stdc++6).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(debian_cross_triplet i686-linux-gnu)
set(debian_cross_emulator "")
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
