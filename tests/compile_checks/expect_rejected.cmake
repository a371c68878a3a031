# Compiles one case of rejected_statements.cpp and checks the outcome:
# case 0 must compile; any other case must fail with EXPECTED in the
# compiler's messages.
execute_process(
  COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${SOURCE_DIR} -DREJECTED_CASE=${CASE} ${SOURCE}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(CASE EQUAL 0)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the corrected statements did not compile:\n${output}")
  endif()
  return()
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "case ${CASE} compiled; expected the message \"${EXPECTED}\"")
endif()
string(FIND "${output}" "${EXPECTED}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "case ${CASE} failed without the message \"${EXPECTED}\":\n${output}")
endif()
