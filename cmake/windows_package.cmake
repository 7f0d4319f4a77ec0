# The Windows zip, made by CPack (the "windows" workflow preset, or `cpack -G
# ZIP` in a Windows build): one folder route-solver-VERSION-win64 holding
#   route-solver.exe    the program, linked statically: it needs no DLLs
#   route-solver.txt    the manual page as plain text
#   README.md           the project's README
#   examples/           the example problems with their expected results
# Only what is installed in the component windows_zip goes in; the other
# install rules lay the program out for POSIX systems.
set(windows_zip_component windows_zip)

install(TARGETS route-solver RUNTIME DESTINATION . COMPONENT ${windows_zip_component})

find_program(GROFF groff REQUIRED)
set(manual_page_text ${CMAKE_CURRENT_BINARY_DIR}/route-solver.txt)
add_custom_command(OUTPUT ${manual_page_text}
  COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF} -DPAGE=${PROJECT_SOURCE_DIR}/doc/route-solver.1
          -DTEXT=${manual_page_text} -P ${CMAKE_CURRENT_LIST_DIR}/manual_page_text.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/route-solver.1 ${CMAKE_CURRENT_LIST_DIR}/manual_page_text.cmake
  VERBATIM)
add_custom_target(manual-page-text ALL DEPENDS ${manual_page_text})

install(FILES ${manual_page_text} ${PROJECT_SOURCE_DIR}/README.md DESTINATION . COMPONENT ${windows_zip_component})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples COMPONENT ${windows_zip_component}
        PATTERN .gitattributes EXCLUDE)

set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${windows_zip_component})
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
