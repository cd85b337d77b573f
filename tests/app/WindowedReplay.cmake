# A run played in a real window (under Xvfb, on the real clock, so every
# frame takes the time it happens to take) and recorded there replays
# headless to the same summary and state hash. Skipped where Xvfb is missing.
include(${CMAKE_CURRENT_LIST_DIR}/RunPomra.cmake)
pomra_need_window()
pomra_fresh_dir(dir windowed-replay)
execute_process(
  COMMAND ${IN_WINDOW} ${POMRA} --assets ${ASSETS} --autopilot --frames 300 --data-dir ${dir}/data
          --record ${dir}/window.rec --summary ${dir}/window.json
  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the windowed run failed (${rc}): ${err}")
endif()
file(READ ${dir}/window.json recorded)
string(STRIP "${recorded}" recorded)
# The real clock's steps are not all alike (else this would prove nothing a headless run does not).
file(STRINGS ${dir}/window.rec steps REGEX "\"dt\":0\\.0333333351?[,}]")
list(LENGTH steps even)
if(even GREATER 290)
  message(FATAL_ERROR "the window's frames all took the same step; the test needs a real clock")
endif()
pomra_ok(replayed --assets ${ASSETS} --replay ${dir}/window.rec --summary -)
string(STRIP "${replayed}" replayed)
expect_same_summary("headless replay of a windowed run" "${recorded}" "${replayed}")
