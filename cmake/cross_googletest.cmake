# Debian ships GoogleTest built for the build machine only: a cross build
# (Windows, or Linux on another processor) builds it here from Debian's
# source package, googletest, with the cross compiler.
set(ROUTE_SOLVER_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source, built for the tests")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${ROUTE_SOLVER_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
