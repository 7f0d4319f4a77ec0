# The Windows zip, made by CPack (the "windows" workflow preset, or `cpack -G
# ZIP` in a Windows build): one folder route-solver-VERSION-win64 holding
#   route-solver.exe    the program, linked statically: it needs no DLLs
#   route-solver.txt    the manual page as plain text
#   README.txt          how to run it on Windows (doc/windows-zip/)
#   examples/           the example problems and what each gives, with a
#                       README.txt for Windows (doc/windows-zip/examples/)
# Every text file has CR LF line ends, as Windows' own tools write them. Of
# the examples, as in the Debian package, only the problems go in: the
# folders' expected files are for the tests.
# Only what is installed in the component windows_zip goes in; the other
# install rules lay the program out for POSIX systems.
set(windows_zip_component windows_zip)

install(TARGETS route-solver RUNTIME DESTINATION . COMPONENT ${windows_zip_component})

# Makes the text file SOURCE with CR LF line ends and installs it in the zip
# as DESTINATION.
set(windows_zip_texts)
function(add_windows_zip_text source destination)
  set(text ${CMAKE_BINARY_DIR}/windows-zip/${destination})
  add_custom_command(OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DTARGET=${text} -P ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake
    VERBATIM)
  get_filename_component(folder ${destination} DIRECTORY)
  install(FILES ${text} DESTINATION ./${folder} COMPONENT ${windows_zip_component})
  set(windows_zip_texts ${windows_zip_texts} ${text} PARENT_SCOPE)
endfunction()

find_program(GROFF groff REQUIRED)
set(manual_page_text ${CMAKE_CURRENT_BINARY_DIR}/route-solver-manual.txt)
add_custom_command(OUTPUT ${manual_page_text}
  COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF} -DPAGE=${PROJECT_SOURCE_DIR}/doc/route-solver.1
          -DTEXT=${manual_page_text} -P ${CMAKE_CURRENT_LIST_DIR}/manual_page_text.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/route-solver.1 ${CMAKE_CURRENT_LIST_DIR}/manual_page_text.cmake
  VERBATIM)
add_windows_zip_text(${manual_page_text} route-solver.txt)
add_windows_zip_text(${PROJECT_SOURCE_DIR}/doc/windows-zip/README.txt README.txt)
add_windows_zip_text(${PROJECT_SOURCE_DIR}/doc/windows-zip/examples/README.txt examples/README.txt)
file(GLOB example_inputs CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/examples/*/input.txt)
foreach(example_input IN LISTS example_inputs)
  add_windows_zip_text(${PROJECT_SOURCE_DIR}/${example_input} ${example_input})
endforeach()
add_custom_target(windows-zip-texts ALL DEPENDS ${windows_zip_texts})

set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${windows_zip_component})
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
