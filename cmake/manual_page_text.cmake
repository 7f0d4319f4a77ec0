# Renders the manual page PAGE as plain ASCII text into TEXT, with GROFF:
# no bold, underlining or other overstriking, so any text viewer shows it.
execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou ${PAGE}
                OUTPUT_FILE ${TEXT} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  file(REMOVE ${TEXT})
  message(FATAL_ERROR "${GROFF} could not render ${PAGE} (status ${status}):\n${errors}")
endif()
