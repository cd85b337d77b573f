# A windowed run closed by its window (SDL_QUIT, which SDL also raises on
# SIGTERM: here the script sends one once the run is well under way) ends
# its recording in the frame the close came in; the replay ends right after
# that frame with the same summary and hash, and leaves the save the
# closing left. Skipped where Xvfb is missing.
include(${CMAKE_CURRENT_LIST_DIR}/RunPomra.cmake)
pomra_need_window()
pomra_fresh_dir(dir window-close)
set(FRAME_BOUND 6000)
# Closed once 150 frames are recorded (well into the title's taps, the
# story and the first floor), or two minutes in on a machine that slow.
set(close_when_played [=[
"$@" &
pid=$!
for i in $(seq 1200); do
  [ "$(grep -c '"f":' "$REC" 2>/dev/null)" -ge 150 ] && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
kill -TERM $pid
wait $pid
]=])
execute_process(
  COMMAND ${IN_WINDOW} REC=${dir}/closed.rec sh -c "${close_when_played}" close
          ${POMRA} --assets ${ASSETS} --autopilot --frames ${FRAME_BOUND} --data-dir ${dir}/data
          --record ${dir}/closed.rec --summary ${dir}/closed.json
  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the windowed run did not end cleanly on its close (${rc}): ${err}")
endif()
file(READ ${dir}/closed.json recorded)
string(STRIP "${recorded}" recorded)
string(JSON frames GET "${recorded}" frames)
if(frames GREATER_EQUAL FRAME_BOUND)
  message(FATAL_ERROR "the run was to end on its window's close, not at its ${frames} frames")
endif()
file(STRINGS ${dir}/closed.rec end_line REGEX "^{\"end\":")
if(NOT end_line MATCHES "\"frames\":${frames},")
  message(FATAL_ERROR "the recording does not end on the closing frame ${frames}: ${end_line}")
endif()

pomra_ok(replayed --assets ${ASSETS} --replay ${dir}/closed.rec --data-dir ${dir}/replayed-data --summary -)
string(STRIP "${replayed}" replayed)
expect_same_summary("replay of a run closed by its window" "${recorded}" "${replayed}")
file(READ ${dir}/data/prefs.json saved)
file(READ ${dir}/replayed-data/prefs.json saved_by_replay)
if(NOT saved STREQUAL saved_by_replay)
  message(FATAL_ERROR "the replay left another save than the closed run:\n${saved}\n${saved_by_replay}")
endif()
