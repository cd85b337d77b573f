# Two autopilot runs of chapter 1 area 1 with the same seed and the same
# input end in the same summary, frame for frame; another seed ends elsewhere,
# so the seed is what decides (and the first check is not vacuous).
include(${CMAKE_CURRENT_LIST_DIR}/RunPomra.cmake)
set(dir ${WORK}/same-seed)
file(REMOVE_RECURSE ${dir})
foreach(run a b c)
  set(seed 7)
  if(run STREQUAL "c")
    set(seed 8)
  endif()
  pomra_ok(out_${run} --assets ${ASSETS} --headless --autopilot --chapter 1 --area 1 --until-exit --frames 2400
           --seed ${seed} --data-dir ${dir}/${run} --summary -)
endforeach()
expect_same_summary("same seed, same input" "${out_a}" "${out_b}")
string(JSON hash_a GET "${out_a}" stateHash)
string(JSON hash_c GET "${out_c}" stateHash)
if(hash_a STREQUAL hash_c)
  message(FATAL_ERROR "seeds 7 and 8 ended on the same state: the seed does not reach the run\n${out_a}\n${out_c}")
endif()
