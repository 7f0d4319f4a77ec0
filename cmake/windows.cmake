# What the Windows build adds: a program that runs on a Windows machine with
# nothing installed, and GoogleTest for the cross compiler.

# The C++ and compiler run-time libraries linked in, not needed as DLLs.
add_link_options(-static)

# Debian ships GoogleTest for the build machine only; its source package
# builds it here for the cross compiler.
if(ROUTE_SOLVER_BUILD_TESTS AND CMAKE_CROSSCOMPILING)
  set(ROUTE_SOLVER_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source, built for the tests")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ROUTE_SOLVER_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# The tests run under the emulator (tools/wine-run). They are listed when
# CTest starts rather than as soon as each is linked, and the build makes the
# Wine prefix beforehand, so that no listing waits for it.
if(ROUTE_SOLVER_BUILD_TESTS AND CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  add_custom_target(emulator-ready ALL COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} VERBATIM)
endif()
