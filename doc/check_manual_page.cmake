# Formats the manual page PAGE with groff, all warnings on, for the default
# device and for the terminal, and fails on any warning, and on any line of
# the terminal page wider than 80 columns: man fills text to 78 columns for
# an 80-column terminal, but example lines are never broken. Without groff
# it only says so, and the test counts as skipped.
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

# As plain ASCII, one byte a column, without bold or underlining.
execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou -rLL=78n "${PAGE}"
                RESULT_VARIABLE status OUTPUT_VARIABLE page)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "groff -man -Tascii ${PAGE} (status ${status})")
endif()
string(REPEAT "[^\n]" 81 too_wide)
string(REGEX MATCHALL "${too_wide}[^\n]*" wide_lines "${page}")
if(wide_lines)
  list(JOIN wide_lines "\n" wide_lines)
  message(FATAL_ERROR "${PAGE}: lines wider than 80 columns:\n${wide_lines}")
endif()
