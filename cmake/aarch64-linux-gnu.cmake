# Cross-compiles for Linux on 64-bit ARM (Debian's arm64) with Debian's cross
# compiler, and runs the programs under QEMU: see cmake/debian-cross-linux.cmake.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake)
