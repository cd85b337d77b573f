# Two headless runs with the same seed must print the same summary, and the
# summary must carry the fields tests and tools read. The showcase scene has
# animated models, particles and a second camera, so it moves every frame;
# its final state hash is also held against the stored one (StateHashes.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/StateHashes.cmake)
foreach(scene Title ModelShowcase)
  foreach(run a b)
    file(REMOVE_RECURSE ${WORK}/${scene}-${run})
    execute_process(
      COMMAND ${POMRA} --headless --frames 300 --seed 424242 --scene ${scene} --data-dir ${WORK}/${scene}-${run}
              --summary -
      OUTPUT_VARIABLE out_${run} RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "pomra run ${run} of ${scene} failed (${rc}): ${err}")
    endif()
  endforeach()
  if(NOT out_a STREQUAL out_b)
    message(FATAL_ERROR "${scene}: same seed, different runs:\n${out_a}\n${out_b}")
  endif()
  foreach(field "\"frames\":300" "\"scene\":\"${scene}\"" "\"stateHash\":")
    string(FIND "${out_a}" "${field}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "summary lacks ${field}: ${out_a}")
    endif()
  endforeach()
  if(DEFINED EXPECTED_STATE_HASH_${scene})
    string(FIND "${out_a}" "\"stateHash\":\"${EXPECTED_STATE_HASH_${scene}}\"" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${scene}: the run drifted from the stored state hash ${EXPECTED_STATE_HASH_${scene}} "
                          "(tests/app/StateHashes.cmake says how to refresh it after a deliberate change): ${out_a}")
    endif()
  endif()
  message(STATUS "${scene}: ${out_a}")
endforeach()
