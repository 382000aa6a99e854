# cmake -DPROGRAM=<program> -DEXPECTED=<file> -P run_example.cmake
# Runs an example; it must succeed and, when EXPECTED exists, print exactly that file's text.
execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${result}:\n${output}")
endif()
if(EXISTS ${EXPECTED})
  file(READ ${EXPECTED} expected)
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "${PROGRAM} printed:\n${output}\ninstead of:\n${expected}")
  endif()
endif()
