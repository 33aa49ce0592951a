# Runs the game's program in a window on a virtual X server, as `velmora --screenshot` is used:
# it must write a PNG of the sandbox and exit 0; a screenshot into a missing folder must fail
# with status 1 and leave nothing behind.
set(out "${CMAKE_CURRENT_BINARY_DIR}/screenshot-run")
file(REMOVE_RECURSE "${out}")
file(MAKE_DIRECTORY "${out}")
set(xvfb xvfb-run -a -s "-screen 0 1600x900x24 -nolisten tcp")
execute_process(
  COMMAND ${xvfb} "${VELMORA}" --scene sandbox --autoplay --screenshot "${out}/sandbox.png" --at 2
          --save-dir "${out}/save" --data-dir "${DATA}"
  RESULT_VARIABLE status ERROR_VARIABLE log OUTPUT_VARIABLE stdout)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "screenshot run failed with ${status}: ${log}")
endif()
file(READ "${out}/sandbox.png" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "sandbox.png is not a PNG (starts with ${head})")
endif()
file(SIZE "${out}/sandbox.png" size)
if(size LESS 20000)
  message(FATAL_ERROR "sandbox.png is only ${size} bytes: the frame looks empty")
endif()

execute_process(
  COMMAND ${xvfb} "${VELMORA}" --scene sandbox --screenshot "${out}/missing/shot.png" --at 0.1
          --save-dir "${out}/save" --data-dir "${DATA}"
  RESULT_VARIABLE status ERROR_VARIABLE log OUTPUT_QUIET)
if(NOT status EQUAL 1 OR NOT log MATCHES "missing/shot.png")
  message(FATAL_ERROR "a screenshot into a missing folder must fail naming it, got ${status}: ${log}")
endif()
if(EXISTS "${out}/missing")
  message(FATAL_ERROR "a failed screenshot left files behind")
endif()
