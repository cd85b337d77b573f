# A recorded run replays to the same summary and state hash. The recording is
# headless with --uneven-frames, whose steps wander as a window's do (a
# windowed recording under Xvfb is WindowedReplay.cmake): the replay must
# take each frame's step from the file, not its own clock. Without --seed the
# recording keeps the seed it drew. A recording whose steps were changed is
# caught going another way, and broken or foreign files and options that
# would change a replay are refused.
include(${CMAKE_CURRENT_LIST_DIR}/RunPomra.cmake)
pomra_fresh_dir(dir replay)

# The title, the tutorial's first floors, skill choices, shots and deaths.
pomra_ok(recorded --assets ${ASSETS} --headless --uneven-frames --autopilot --frames 1500 --data-dir ${dir}/data
         --record ${dir}/run.rec --summary -)
file(READ ${dir}/run.rec recording)
foreach(part "\"dt\":0.045" "\"dt\":0.1" "\"dt\":0.25" "{\"pointer\":1,\"phase\":\"down\"" "{\"stick\":[" "{\"end\":")
  string(FIND "${recording}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the recording lacks ${part}")
  endif()
endforeach()
string(FIND "${recorded}" "\"sceneInfo\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the recorded run should have started a run: ${recorded}")
endif()

pomra_ok(replayed --assets ${ASSETS} --replay ${dir}/run.rec --summary -)
expect_same_summary("replay of an uneven-step run" "${recorded}" "${replayed}")

# Each frame's step comes from the file: the same input on other steps ends elsewhere.
string(REGEX REPLACE "\"dt\":0\\.1([,}])" "\"dt\":0.05\\1" steady "${recording}")
file(WRITE ${dir}/steady.rec "${steady}")
pomra_fails(3 "the replay went another way than the recording" --assets ${ASSETS} --replay ${dir}/steady.rec)

# The input comes from the file alone: the autopilot, running in the replay
# too for its summary, cannot stand in for what was recorded.
string(REGEX REPLACE ",\"in\":\\[[^\n]*\\]}" "}" silent "${recording}")
file(WRITE ${dir}/silent.rec "${silent}")
pomra_fails(3 "the replay went another way than the recording" --assets ${ASSETS} --replay ${dir}/silent.rec)

# Refusals name the file and line, and exit non-zero before anything plays.
file(WRITE ${dir}/script.jsonl "{\"t\": 1.5, \"tap\": [540, 960]}\n")
pomra_fails(2 "${dir}/script.jsonl:1: not a pomra recording" --assets ${ASSETS} --replay ${dir}/script.jsonl)
string(REGEX MATCH "^[^\n]*\n[^\n]*\n[^\n]*\n" head "${recording}")
file(WRITE ${dir}/cut.rec "${head}{\"f\": 2, \"dt\"")
pomra_fails(2 "${dir}/cut.rec:4: not valid JSON" --assets ${ASSETS} --replay ${dir}/cut.rec)
pomra_fails(2 "${dir}/none.rec: cannot open the recording" --assets ${ASSETS} --replay ${dir}/none.rec)
pomra_fails(2 "--seed cannot be given with it" --assets ${ASSETS} --replay ${dir}/run.rec --seed 3)
pomra_fails(2 "--autopilot cannot be given with it" --assets ${ASSETS} --replay ${dir}/run.rec --autopilot)
# A replay never plays over a save: the one it was pointed at stays as it was.
file(READ ${dir}/data/prefs.json before)
pomra_fails(2 "already holds a save" --assets ${ASSETS} --replay ${dir}/run.rec --data-dir ${dir}/data)
file(READ ${dir}/data/prefs.json after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "a refused replay changed the save it was pointed at")
endif()
# Uneven steps stand in for a window's; in a window they would only mislead.
pomra_fails(2 "--uneven-frames needs --headless" --assets ${ASSETS} --uneven-frames --frames 1)
