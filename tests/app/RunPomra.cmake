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

# A fresh, empty folder `name` under WORK, in `var`.
function(pomra_fresh_dir var name)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  set(${var} ${dir} PARENT_SCOPE)
endfunction()

# For scripts that play in a real window: leaves the script, skipped, where
# Xvfb is missing; otherwise IN_WINDOW is the command prefix that runs what
# follows it in a virtual X display with the window and no sound device.
macro(pomra_need_window)
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    message(STATUS "SKIPPED: xvfb-run is not installed")
    return()
  endif()
  set(IN_WINDOW ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11
                SDL_AUDIODRIVER=dummy)
endmacro()
