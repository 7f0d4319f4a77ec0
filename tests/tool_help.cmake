# Runs the script TOOL of tools/ with OPTION (--help or -h): it must end
# with status 0, print its usage line first and say what its exit status
# means, all before it builds or installs anything.
get_filename_component(name "${TOOL}" NAME)
execute_process(COMMAND "${TOOL}" "${OPTION}" RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tools/${name} ${OPTION} ended with status ${status}:\n${help}${errors}")
endif()
if(NOT help MATCHES "^usage: tools/${name}[ \n]")
  message(FATAL_ERROR "tools/${name} ${OPTION} does not begin with its usage line:\n${help}")
endif()
if(NOT help MATCHES "\nExit status: ")
  message(FATAL_ERROR "tools/${name} ${OPTION} does not say what its exit status means:\n${help}")
endif()
