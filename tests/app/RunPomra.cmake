# Helpers for the end-to-end scripts: run the executable and read its summary.

# Runs pomra with ARGN; it must exit 0. `result` gets what it printed.
function(pomra_ok result)
  execute_process(COMMAND ${POMRA} ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pomra ${ARGN}\nfailed (${rc}): ${err}")
  endif()
  set(${result} "${out}" PARENT_SCOPE)
endfunction()

# Runs pomra with ARGN; it must exit with `code` and say `expected`.
function(pomra_fails code expected)
  execute_process(COMMAND ${POMRA} ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL code)
    message(FATAL_ERROR "pomra ${ARGN}\nexited ${rc}, not ${code}:\n${out}\n${err}")
  endif()
  string(FIND "${out}${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "pomra ${ARGN}\nshould say '${expected}':\n${out}\n${err}")
  endif()
endfunction()

# Fails unless two summaries are the same text.
function(expect_same_summary what a b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${what}: the summaries differ:\n${a}\n${b}")
  endif()
endfunction()
