# Runs PROGRAM in a fresh WORK_DIR on EXAMPLE/input.txt and prints what it
# wrote to output.txt and its exit status.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${EXAMPLE}/input.txt" DESTINATION "${WORK_DIR}")
execute_process(COMMAND "${PROGRAM}" WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status)
file(READ "${WORK_DIR}/input.txt" input)
message("input.txt:\n${input}")
if(EXISTS "${WORK_DIR}/output.txt")
  file(READ "${WORK_DIR}/output.txt" output)
  message("output.txt: ${output}")
endif()
message("exit status: ${status}")
