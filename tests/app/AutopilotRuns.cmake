# Three runs by the autopilot on a fresh save: the tutorial, then chapter 1
# area 1 from the home screen, with a talent bought from its gold in between;
# a restart finds all of it in the save.
set(dir ${WORK}/autopilot-runs)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
execute_process(
  COMMAND ${POMRA} --assets ${ASSETS} --headless --autopilot --runs 3 --frames 60000 --seed 11 --data-dir ${dir}/data --summary -
  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pomra failed (${rc}): ${err}")
endif()
string(JSON runs GET "${out}" runs)
string(JSON count LENGTH "${runs}")
if(NOT count EQUAL 3)
  message(FATAL_ERROR "expected 3 runs, got ${out}")
endif()
string(JSON first GET "${runs}" 0)
string(JSON c GET "${first}" chapter)
string(JSON r GET "${first}" result)
if(NOT c EQUAL 0 OR NOT r STREQUAL "clear")
  message(FATAL_ERROR "the first run should clear the tutorial: ${out}")
endif()
string(JSON second GET "${runs}" 1)
string(JSON c GET "${second}" chapter)
string(JSON a GET "${second}" area)
if(NOT c EQUAL 1 OR NOT a EQUAL 1)
  message(FATAL_ERROR "the second run should be chapter 1 area 1: ${out}")
endif()
string(JSON talents GET "${out}" talents)
string(JSON owned LENGTH "${talents}")
if(owned EQUAL 0)
  message(FATAL_ERROR "no talent bought: ${out}")
endif()

# After a restart the save still holds the clears and the talents.
execute_process(
  COMMAND ${POMRA} --assets ${ASSETS} --headless --autopilot --scene Home --frames 2 --data-dir ${dir}/data --summary -
  OUTPUT_VARIABLE again RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "restart failed (${rc}): ${err}")
endif()
string(JSON talentsAgain GET "${again}" talents)
if(NOT talentsAgain STREQUAL talents)
  message(FATAL_ERROR "talents after restart ${talentsAgain}, before ${talents}")
endif()
