# Debian i386: Debian's cross compiler (package g++-i686-linux-gnu) and the target's
# libraries under /usr/i686-linux-gnu. No emulator: an x86-64 kernel runs i386 programs
# itself (qemu-i386 7.2 hangs in fork). Dynamically linked test programs need the i386
# loader and libstdc++ on the machine (packages libc6-i386 and lib32stdc++6).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
