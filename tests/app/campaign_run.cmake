# Plays the campaign's first three levels as a player's shell would: from the main menu through
# each win panel's next level button. All three rows must say "won", and the save must hold
# the three cleared keys and "level" = 4. A bad --levels must print usage and exit 2.
set(save "${CMAKE_CURRENT_BINARY_DIR}/campaign-run-save")
file(REMOVE_RECURSE "${save}")
execute_process(
  COMMAND "${VELMORA}" --headless --autoplay --campaign --levels 1-3 --save-dir "${save}" --data-dir "${DATA}"
  OUTPUT_VARIABLE report RESULT_VARIABLE status ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the campaign run failed with ${status}: ${log}\n${report}")
endif()
string(JSON rows LENGTH "${report}" campaign rows)
if(NOT rows EQUAL 3)
  message(FATAL_ERROR "the campaign must report 3 rows: ${report}")
endif()
foreach(i RANGE 2)
  math(EXPR level "${i} + 1")
  string(JSON row_level GET "${report}" campaign rows ${i} level)
  string(JSON outcome GET "${report}" campaign rows ${i} outcome)
  if(NOT row_level EQUAL level OR NOT outcome STREQUAL "won")
    message(FATAL_ERROR "row ${i} must be level ${level} won, got level ${row_level} ${outcome}: ${report}")
  endif()
endforeach()

# The save file itself, as the key-value store wrote it.
file(READ "${save}/save.txt" text)
foreach(entry "level1clear : True : bool" "level2clear : True : bool" "level3clear : True : bool" "level : 4 : int")
  string(FIND "${text}" "${entry}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the save must hold '${entry}': ${text}")
  endif()
endforeach()
string(JSON shown GET "${report}" save text)
if(NOT shown STREQUAL text)
  message(FATAL_ERROR "the report must show the save file's contents: ${shown}")
endif()

foreach(bad "--levels;1-3" "--campaign" "--headless;--autoplay;--campaign;--levels;3-1")
  execute_process(COMMAND "${VELMORA}" ${bad} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 2 OR NOT err MATCHES "usage:")
    message(FATAL_ERROR "'${bad}' must print usage and exit 2, got ${status}: ${err}")
  endif()
endforeach()
