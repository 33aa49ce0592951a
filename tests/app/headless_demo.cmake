# Runs the game's program as a player's shell would: the demo scene headless for 15 s must
# report one finished dialogue, and a bad argument must exit with status 2.
set(save "${CMAKE_CURRENT_BINARY_DIR}/headless-demo-save")
file(REMOVE_RECURSE "${save}")
execute_process(
  COMMAND "${VELMORA}" --headless --scene demo --seconds 15 --save-dir "${save}"
          --inspect DialogueBox/Text --data-dir "${DATA}"
  OUTPUT_VARIABLE report RESULT_VARIABLE status ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "demo run failed with ${status}: ${log}")
endif()
string(JSON finished GET "${report}" totalFinishedDialogue)
string(JSON frames GET "${report}" frames)
string(JSON scene GET "${report}" scene)
string(JSON shown GET "${report}" inspect DialogueBox/Text behaviours 0 fields text)
if(NOT finished EQUAL 1 OR NOT frames EQUAL 900 OR NOT scene STREQUAL "demo")
  message(FATAL_ERROR "unexpected report: ${report}")
endif()
if(NOT shown STREQUAL "Stay behind me, Vezevad. We go at first light.")
  message(FATAL_ERROR "the dialogue box does not show the last sentence: ${shown}")
endif()
string(JSON clears LENGTH "${report}" isLevelClear)
if(NOT clears EQUAL 15)
  message(FATAL_ERROR "isLevelClear must list 15 flags: ${report}")
endif()

foreach(bad "--seconds;soon" "--bogus" "--scene")
  execute_process(COMMAND "${VELMORA}" ${bad} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 2 OR NOT err MATCHES "usage:")
    message(FATAL_ERROR "'${bad}' must print usage and exit 2, got ${status}: ${err}")
  endif()
endforeach()

execute_process(COMMAND "${VELMORA}" --headless --scene no-such-scene --seconds 1 --save-dir "${save}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_QUIET)
string(JSON error GET "${out}" error)
if(NOT status EQUAL 1 OR NOT error MATCHES "no-such-scene")
  message(FATAL_ERROR "a missing scene must be reported with status 1: ${status} ${out}")
endif()

# A scene file with a byte that is not UTF-8: status 1 and a report that names the file.
string(ASCII 233 notUtf8)
set(broken "${CMAKE_CURRENT_BINARY_DIR}/headless-demo-broken.json")
file(WRITE "${broken}" "{\"objects\": [{\"name\": \"Gu${notUtf8}rite\"}]}")
execute_process(COMMAND "${VELMORA}" --headless --scene "${broken}" --seconds 1 --save-dir "${save}"
                        --data-dir "${DATA}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(JSON error ERROR_VARIABLE notReport GET "${out}" error)
if(NOT status EQUAL 1 OR notReport OR NOT error MATCHES "headless-demo-broken.json.*invalid UTF-8")
  message(FATAL_ERROR "a scene file that is not UTF-8 must be reported with status 1: ${status} ${out} ${err}")
endif()
