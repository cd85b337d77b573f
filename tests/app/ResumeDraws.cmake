# A run quit on its checkpoint floor and resumed from the title is the same
# run as the one never interrupted, from the snapshot on: every generator
# stands where it stood at each floor's start and clear, and the run ends
# with the same tallies. The resume is given another --seed: all it may
# draw from is what the snapshot holds. With seed 424242 an enemy of floor 1
# carries a heal, so a carrier draw that ran on from the floors before the
# snapshot would pick other carriers after it; with seed 31337 the crowd of
# floor 3 eases apart, which it did in another order where the floors
# before had left their agents' places free; with seeds 2 and 7 the pair
# events of floor 3 (hits, pickups) came in another order where the floors
# before had left their colliders' slots free to be taken again.
include(${CMAKE_CURRENT_LIST_DIR}/RunPomra.cmake)
# The generators' standing at the floors' turning points, from floor 3 on.
function(draws_from_floor3 log out)
  file(STRINGS ${log} lines REGEX "\\[stagecontroller\\] floor [0-9]+ (start|cleared): draws")
  set(kept "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^.*\\[stagecontroller\\] " "" line "${line}")
    if(NOT line MATCHES "^floor [12] ")
      list(APPEND kept "${line}")
    endif()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()
file(REMOVE_RECURSE ${WORK}/resume-draws)
foreach(seed 424242 31337 2 7)
  set(dir ${WORK}/resume-draws/${seed})
  file(REMOVE_RECURSE ${dir})
  set(run --assets ${ASSETS} --headless --autopilot --frames 9000 --verbose)
  pomra_ok(whole ${run} --chapter 1 --area 1 --until-exit --seed ${seed} --data-dir ${dir}/whole --log-file ${dir}/whole.log
           --summary -)
  pomra_ok(quit ${run} --chapter 1 --area 1 --quit-at-floor 3 --seed ${seed} --data-dir ${dir}/save --summary -)
  pomra_ok(resumed ${run} --until-exit --seed 5 --data-dir ${dir}/save --log-file ${dir}/resumed.log --summary -)

  draws_from_floor3(${dir}/whole.log whole_draws)
  draws_from_floor3(${dir}/resumed.log resumed_draws)
  list(LENGTH whole_draws n)
  # Floors 3 to 6, each started and cleared.
  if(n LESS 8)
    message(FATAL_ERROR "the uninterrupted run logged too few floors: ${whole_draws}")
  endif()
  if(NOT whole_draws STREQUAL resumed_draws)
    string(REPLACE ";" "\n" a "${whole_draws}")
    string(REPLACE ";" "\n" b "${resumed_draws}")
    message(FATAL_ERROR "the resumed run drew other numbers than the uninterrupted one:\n${a}\n--- resumed:\n${b}")
  endif()

  string(JSON resumed_flag GET "${resumed}" sceneInfo resume)
  if(NOT resumed_flag STREQUAL "ON")
    message(FATAL_ERROR "the second run did not resume the snapshot: ${resumed}")
  endif()
  # What the run came to; the offers list only the draws shown in this process.
  foreach(field result chapter area floor floorsCleared rank clearTime totalDamage gold runGold level hp maxHp kills skills)
    string(JSON a GET "${whole}" ${field})
    string(JSON b GET "${resumed}" ${field})
    if(NOT a STREQUAL b)
      message(FATAL_ERROR "the resumed run ends with another ${field} (${b}, uninterrupted ${a}):\n${whole}\n${resumed}")
    endif()
  endforeach()
endforeach()
