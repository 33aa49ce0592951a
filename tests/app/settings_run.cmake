# Runs the game's program as a player's shell would, with a damaged settings file in
# XDG_CONFIG_HOME: the run warns naming the file and the field, keeps the damaged file aside
# whole, and writes the settings back with what was sound kept and the rest at its defaults.
set(config "${CMAKE_CURRENT_BINARY_DIR}/settings-run-config")
set(save "${CMAKE_CURRENT_BINARY_DIR}/settings-run-save")
file(REMOVE_RECURSE "${config}" "${save}")
set(damaged "{\"keyboard\": {\"attack\": \"K\", \"magic\": \"Wand\"}, \"display\": {\"renderScalePercent\": 80}}")
file(WRITE "${config}/velmora/settings.json" "${damaged}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "XDG_CONFIG_HOME=${config}"
          "${VELMORA}" --headless --scene demo --seconds 1 --save-dir "${save}" --data-dir "${DATA}"
  OUTPUT_QUIET RESULT_VARIABLE status ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the run failed with ${status}: ${log}")
endif()
if(NOT log MATCHES "settings-run-config/velmora/settings.json" OR NOT log MATCHES "keyboard.magic")
  message(FATAL_ERROR "no warning naming the settings file and its field: ${log}")
endif()
file(READ "${config}/velmora/settings.json.damaged" kept)
if(NOT kept STREQUAL damaged)
  message(FATAL_ERROR "the damaged settings were not kept whole: ${kept}")
endif()
file(READ "${config}/velmora/settings.json" written)
string(JSON attack GET "${written}" keyboard attack)
string(JSON magic GET "${written}" keyboard magic)
string(JSON scale GET "${written}" display renderScalePercent)
if(NOT attack STREQUAL "K" OR NOT magic STREQUAL "W" OR NOT scale EQUAL 80)
  message(FATAL_ERROR "the settings written back lost what was sound or kept what was not: ${written}")
endif()
