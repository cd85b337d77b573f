# Drives the real title screen headless with scripted taps, as a player would.
function(run_with_tap at expect_scene expect_info)
  set(dir ${WORK}/title-${at})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/input.jsonl "{\"t\": ${at}, \"tap\": [540, 960]}\n")
  execute_process(
    COMMAND ${POMRA} --headless --frames 150 --seed 7 --assets ${ASSETS} --data-dir ${dir}/data
            --input ${dir}/input.jsonl --summary -
    OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pomra failed (${rc}) with a tap at ${at}s: ${err}")
  endif()
  string(FIND "${out}" "\"scene\":\"${expect_scene}\"" at_scene)
  if(at_scene EQUAL -1)
    message(FATAL_ERROR "tap at ${at}s: expected scene ${expect_scene}, got ${out}")
  endif()
  string(FIND "${out}" "${expect_info}" at_info)
  if(NOT expect_info STREQUAL "" AND at_info EQUAL -1)
    message(FATAL_ERROR "tap at ${at}s: expected ${expect_info}, got ${out}")
  endif()
  if(expect_info STREQUAL "")
    string(FIND "${out}" "sceneInfo" has_info)
    if(NOT has_info EQUAL -1)
      message(FATAL_ERROR "tap at ${at}s: no stage start expected, got ${out}")
    endif()
  endif()
endfunction()

# A first start leads to the tutorial; a tap during the first second is ignored.
run_with_tap(1.5 Stage "\"sceneInfo\":{\"chapter\":0,\"area\":1,\"floor\":1,\"resume\":false}")
run_with_tap(0.5 Title "")
