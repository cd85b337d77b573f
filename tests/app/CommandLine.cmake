# Runs pomra with one mistake at a time: each must exit non-zero and say, in
# one line, what is wrong. Cases: "name|expected text|arguments;..."
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/empty ${WORK}/folder-input ${WORK}/assets-without-tables)
file(WRITE ${WORK}/not-a-folder "x")
set(base --headless --frames 2 --assets ${ASSETS} --data-dir ${WORK}/data)

function(expect_refusal name expected)
  execute_process(COMMAND ${POMRA} ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${name}: exited 0\n${out}\n${err}")
  endif()
  string(FIND "${out}${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: expected '${expected}' in:\n${out}\n${err}")
  endif()
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines count)
  if(count GREATER 3)
    message(FATAL_ERROR "${name}: more than a few lines of complaint:\n${err}")
  endif()
endfunction()

# --frames given once: a second one would be refused for being twice, whatever its value.
set(noframes --headless --assets ${ASSETS} --data-dir ${WORK}/data)
expect_refusal(negative_frames "--frames: '-5' is not a whole number of frames" ${noframes} --frames -5)
expect_refusal(frames_past_64_bits "--frames: '99999999999999999999' is not a whole number of frames" ${noframes}
               --frames 99999999999999999999)
expect_refusal(every_zero "--screenshot-every" ${base} --screenshot ${WORK}/shots --screenshot-every 0)
expect_refusal(every_negative "--screenshot-every" ${base} --screenshot ${WORK}/shots --screenshot-every -3)
expect_refusal(seed_past_64_bits "--seed" ${base} --seed 18446744073709551616)
expect_refusal(unknown_scene "no scene 'Titel' (looked for Titel.json in" ${base} --scene Titel)
expect_refusal(missing_assets "no assets folder at ${WORK}/nowhere" --headless --assets ${WORK}/nowhere)
expect_refusal(assets_without_tables "holds neither Master/ nor Scenes/" --headless --assets ${WORK}/assets-without-tables)
expect_refusal(missing_generated "no generated art folder at ${WORK}/nowhere" ${base} --generated ${WORK}/nowhere)
expect_refusal(empty_generated "is empty" ${base} --generated ${WORK}/empty)
expect_refusal(input_is_a_folder "is a folder" ${base} --input ${WORK}/folder-input)
expect_refusal(input_missing "no such file" ${base} --input ${WORK}/none.jsonl)
# (the = form: a CMake list cannot carry an empty argument)
expect_refusal(empty_data_dir "--data-dir" --headless --frames 2 --assets ${ASSETS} --data-dir=)
expect_refusal(screenshot_under_a_file "cannot create the screenshot folder" ${base} --screenshot ${WORK}/not-a-folder/shots)

# --help and --version answer and exit 0.
foreach(flag --help --version)
  execute_process(COMMAND ${POMRA} ${flag} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR out STREQUAL "")
    message(FATAL_ERROR "${flag}: exit ${rc}, output '${out}'")
  endif()
endforeach()

# The README's scripted-input example, with the file it names.
execute_process(COMMAND ${POMRA} --headless --frames 150 --assets ${ASSETS} --data-dir ${WORK}/readme
                        --input examples/taps.jsonl --summary -
                WORKING_DIRECTORY ${SOURCE} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(FIND "${out}" "\"scene\":\"Stage\"" at)
if(NOT rc EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "README example: exit ${rc}: ${out}\n${err}")
endif()

# A broken master table stops the start, naming the file, the row and the field.
file(COPY ${ASSETS}/ DESTINATION ${WORK}/broken-assets)
file(READ ${WORK}/broken-assets/Master/MasterSkill.json skills)
string(FIND "${skills}" "\"maxLevel\": 3" at)  # the first such row only
string(SUBSTRING "${skills}" 0 ${at} before)
math(EXPR after "${at} + 13")
string(SUBSTRING "${skills}" ${after} -1 rest)
set(skills "${before}\"maxLevel\": \"three\"${rest}")
file(WRITE ${WORK}/broken-assets/Master/MasterSkill.json "${skills}")
expect_refusal(broken_table "MasterSkill.json: rows[1].maxLevel: expected an integer"
               --headless --frames 2 --assets ${WORK}/broken-assets --data-dir ${WORK}/data)
file(REMOVE ${WORK}/broken-assets/Master/MasterSkill.json)
expect_refusal(missing_table "Master/MasterSkill: the table asset is missing"
               --headless --frames 2 --assets ${WORK}/broken-assets --data-dir ${WORK}/data)
