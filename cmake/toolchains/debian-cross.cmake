# What each toolchain file here shares: a Debian cross compiler and the target's libraries
# under /usr/<triplet>, from Debian's g++-<triplet> package, and qemu-user, where it is
# needed, to run what is built. The file that includes this one sets:
#   CMAKE_SYSTEM_PROCESSOR;
#   debian_cross_triplet: the cross compiler's GNU triplet;
#   debian_cross_emulator: the qemu-user program (package qemu-user), or nothing.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${debian_cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${debian_cross_triplet}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${debian_cross_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(debian_cross_emulator)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${debian_cross_emulator} -L /usr/${debian_cross_triplet})
endif()
