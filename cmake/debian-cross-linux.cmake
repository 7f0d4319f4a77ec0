# The common part of the toolchain files for Linux on another processor
# (cmake/aarch64-linux-gnu.cmake, cmake/s390x-linux-gnu.cmake), which set
# CMAKE_SYSTEM_PROCESSOR first: Debian's cross compiler for that processor
# (package g++-PROCESSOR-linux-gnu) with its libraries in
# /usr/PROCESSOR-linux-gnu, and QEMU's user-mode emulator (package
# qemu-user) to run the programs it builds, tests included, on this machine.
set(CMAKE_SYSTEM_NAME Linux)

set(debian_cross_target ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
set(CMAKE_C_COMPILER ${debian_cross_target}-gcc)
set(CMAKE_CXX_COMPILER ${debian_cross_target}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${debian_cross_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L: the emulated program's dynamic loader and libraries are the cross
# compiler's. The emulator's full path, as the tests start it with execv.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-${CMAKE_SYSTEM_PROCESSOR} -L /usr/${debian_cross_target})
