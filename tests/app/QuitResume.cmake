# A run quit on a checkpoint floor (as a phone closes the game) and resumed
# from the title ends the same way each time it is resumed from a copy of
# that save; a resumed run recorded and replayed ends the same way too, so
# a recording carries the save it started from. The quitting run itself
# replays to the very same save.
include(${CMAKE_CURRENT_LIST_DIR}/RunPomra.cmake)
set(dir ${WORK}/quit-resume)
file(REMOVE_RECURSE ${dir})
# Chapter 1 area 1, floor 3 is its checkpoint; floors 1 and 2 are played first.
pomra_ok(quit --assets ${ASSETS} --headless --autopilot --chapter 1 --area 1 --quit-at-floor 3 --frames 6000
         --seed 3 --data-dir ${dir}/save --record ${dir}/quit.rec --summary -)
string(JSON floor GET "${quit}" floor)
string(JSON result GET "${quit}" result)
if(NOT floor EQUAL 3 OR NOT result STREQUAL "running")
  message(FATAL_ERROR "the run should have been left running on floor 3: ${quit}")
endif()

pomra_ok(replayed_quit --assets ${ASSETS} --replay ${dir}/quit.rec --data-dir ${dir}/replayed-save --summary -)
expect_same_summary("replay of the quit" "${quit}" "${replayed_quit}")
file(READ ${dir}/save/prefs.json saved)
file(READ ${dir}/replayed-save/prefs.json saved_by_replay)
if(NOT saved STREQUAL saved_by_replay)
  message(FATAL_ERROR "the replay of the quit left another save than the run did")
endif()

# From the title: the autopilot taps it, and the tap resumes the saved run.
set(resume --assets ${ASSETS} --headless --autopilot --until-exit --frames 9000 --seed 3)
foreach(copy a b c)
  file(COPY ${dir}/save/ DESTINATION ${dir}/${copy})
endforeach()
pomra_ok(out_a ${resume} --data-dir ${dir}/a --summary -)
pomra_ok(out_b ${resume} --data-dir ${dir}/b --summary -)
expect_same_summary("resumed twice from one save" "${out_a}" "${out_b}")
string(JSON resumed GET "${out_a}" sceneInfo resume)
string(JSON from GET "${out_a}" sceneInfo floor)
string(JSON result GET "${out_a}" result)
if(NOT resumed STREQUAL "ON" OR NOT from EQUAL 3 OR result STREQUAL "running")
  message(FATAL_ERROR "expected a resumed run from floor 3 played to its end: ${out_a}")
endif()

pomra_ok(out_c ${resume} --data-dir ${dir}/c --record ${dir}/resumed.rec --summary -)
expect_same_summary("recorded resume" "${out_a}" "${out_c}")
pomra_ok(replayed --assets ${ASSETS} --replay ${dir}/resumed.rec --summary -)
expect_same_summary("replay of a resumed run" "${out_c}" "${replayed}")
