# Compiles one case with the build's compiler and flags and checks the
# outcome. A case whose first line reads
#   // Rejected with "<message>"
# must fail with that message among the compiler's; any other must compile.
file(STRINGS ${SOURCE} first_line LIMIT_COUNT 1)
string(REGEX MATCH "^// Rejected with \"(.*)\"$" rejected "${first_line}")
set(expected "${CMAKE_MATCH_1}")
string(REPLACE "|" ";" flags "${FLAGS}")
execute_process(
  COMMAND ${COMPILER} ${flags} -fsyntax-only -I${SOURCE_DIR} ${SOURCE}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT rejected)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} did not compile:\n${output}")
  endif()
  return()
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} compiled; expected the message \"${expected}\"")
endif()
string(FIND "${output}" "${expected}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${SOURCE} failed without the message \"${expected}\":\n${output}")
endif()
