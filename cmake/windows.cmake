# What the Windows build adds: a program that runs on a Windows machine with
# nothing installed, and tests that run under Wine.

# The C++ and compiler run-time libraries linked in, not needed as DLLs.
add_link_options(-static)

# The tests run under the emulator (tools/wine-run). They are listed when
# CTest starts rather than as soon as each is linked, and the build makes the
# Wine prefix beforehand, so that no listing waits for it.
if(ROUTE_SOLVER_BUILD_TESTS AND CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  add_custom_target(emulator-ready ALL COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} VERBATIM)
endif()
