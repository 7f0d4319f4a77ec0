# Formats the manual page PAGE with groff, all warnings on, for the default
# device and for the terminal, and fails on any warning. Without groff it
# only says so, and the test counts as skipped.
find_program(GROFF groff)
if(NOT GROFF)
  message("groff not found: the manual page is not checked")
  return()
endif()
foreach(device IN ITEMS "" "-Tutf8")
  execute_process(COMMAND ${GROFF} -man -ww -z ${device} "${PAGE}"
                  RESULT_VARIABLE status ERROR_VARIABLE warnings)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff -man -ww -z ${device} ${PAGE} (status ${status}):\n${warnings}")
  endif()
endforeach()
