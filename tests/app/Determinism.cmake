# Two headless runs with the same seed must print the same summary, and the
# summary must carry the fields tests and tools read. The showcase scene has
# animated models, particles and a second camera, so it moves every frame.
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
  message(STATUS "${scene}: ${out_a}")
endforeach()
