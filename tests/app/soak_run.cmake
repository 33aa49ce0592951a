# A short soak: random scenes and random input for SOAK_MINUTES of wall time must end with no
# error line, no frame over FRAME_LIMIT_MS and no growth of resident memory over
# MEMORY_LIMIT_MIB from the second quarter of the run to the last (the report says which, when
# one fails).
set(work "${CMAKE_CURRENT_BINARY_DIR}/soak-run")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
execute_process(COMMAND "${VELMORA}" --headless --soak "${SOAK_MINUTES}" --frame-limit "${FRAME_LIMIT_MS}"
                        --memory-limit "${MEMORY_LIMIT_MIB}" --seed 11
                        --save-dir "${work}/save"
                        --data-dir "${DATA}"
  OUTPUT_VARIABLE report RESULT_VARIABLE status ERROR_VARIABLE log)
string(JSON passed ERROR_VARIABLE no_report GET "${report}" soak passed)
if(no_report)
  message(FATAL_ERROR "the soak gave no report (status ${status}): ${log}\n${report}")
endif()
if(NOT status EQUAL 0 OR NOT passed STREQUAL "ON")
  message(FATAL_ERROR "the soak failed with status ${status}:\n${report}\n${log}")
endif()
string(JSON frames GET "${report}" soak frames)
string(JSON taps GET "${report}" soak input tap)
if(frames LESS 1000 OR taps LESS 10)
  message(FATAL_ERROR "the soak hardly played (${frames} frames, ${taps} taps):\n${report}")
endif()
message(STATUS "soak: ${frames} frames\n${report}")
