# Cross-compiles for Linux on IBM Z (Debian's s390x, big-endian) with
# Debian's cross compiler, and runs the programs under QEMU: see
# cmake/debian-cross-linux.cmake.
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake)
