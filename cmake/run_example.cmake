# Runs PROGRAM in a fresh WORK_DIR on EXAMPLE/input.txt. What it ran on goes
# to standard error; the last line on standard output is the result, the
# contents of output.txt. A run that does not end with status 0 fails.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${EXAMPLE}/input.txt" DESTINATION "${WORK_DIR}")
file(READ "${WORK_DIR}/input.txt" input)
message("route-solver in ${WORK_DIR}, on this input.txt:\n${input}")
execute_process(COMMAND "${PROGRAM}" WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "route-solver ended with status ${status}")
endif()
file(READ "${WORK_DIR}/output.txt" output)
message("Exit status 0; output.txt holds the result:")
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${output}")
